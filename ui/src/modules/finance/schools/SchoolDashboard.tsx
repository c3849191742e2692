// The schools mode's dashboard: the period's collections by fee type, the
// collection rate of the term, the roll, and the largest unpaid balances. A
// figure whose read failed shows a dash and says so (the failure's text is
// the notification's), never a zero or "all caught up".

const UNREAD = '—';
const UNREAD_CAPTION = 'Could not be read';
import { Box, LinearProgress, List, ListItem, ListItemText, Stack, ToggleButton, ToggleButtonGroup, Typography } from '@mui/material';
import { BarChart } from '@mui/x-charts/BarChart';
import { PieChart } from '@mui/x-charts/PieChart';
import { useMemo, useState } from 'react';
import { isRecord } from '../../../api/answers';
import { readFailed, useCommand } from '../../../ui/data/useCommand';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { debtorRows, owingRows } from '../../fees/debtorRows';
import { getDashboardStats, getStudentsWithBalances } from '../../school/api';
import { FigureCard, FigureGrid, Panel } from '../../../ui/page/FigureCard';
import { RefreshButton } from '../view/RefreshButton';
import { TabHeading } from '../view/TabHeading';
import { collectionRate, collectionsTrend, paymentsOfPeriod, rateTone, schoolPeriods, type SchoolPeriod } from './schoolFigures';
import { feeSums, feeTypeLabels, type FeeType } from './schoolPayments';
import { useSchoolOutstanding } from './useSchoolOutstanding';
import { useSchoolPayments } from './useSchoolPayments';
import { text } from '../../../ui/format/recordText';
import { finiteOr0 } from '../../../ui/format/numbers';
import { useDateFormat } from '../../dates/DateFormatProvider';

export function SchoolDashboard({ orgId }: { orgId: string }) {
  const { formatDate } = useDateFormat();
  const money = useSchoolMoney();
  const [period, setPeriod] = useState<SchoolPeriod>('term');
  const school = useSchoolPayments(orgId);
  const stats = useCommand(() => getDashboardStats(), [orgId]);
  const balances = useCommand(() => getStudentsWithBalances(), [orgId]);
  const reload = () => {
    void school.reload();
    void stats.reload();
    void balances.reload();
    void owed.reload();
  };

  const shown = useMemo(() => paymentsOfPeriod(school.payments, period, new Date()), [school.payments, period]);
  const sums = feeSums(shown);
  const allTime = feeSums(school.payments);
  const owed = useSchoolOutstanding(orgId);
  const debtors = useMemo(() => owingRows(debtorRows(balances.data ?? [])), [balances.data]);
  const rate = collectionRate(balances.data ?? []);
  const figures = isRecord(stats.data) ? stats.data : {};
  const paymentsUnread = school.failed;
  const balancesUnread = readFailed(balances);
  const periodEntry = schoolPeriods.find((entry) => entry.id === period) ?? schoolPeriods[1];
  const mix = (['tuition', 'transport', 'uniform', 'other'] as FeeType[]).filter((type) => sums[type] > 0);
  const trend = useMemo(() => collectionsTrend(school.payments), [school.payments]);

  return (
    <Stack spacing={2}>
      <TabHeading title="School finance overview">
        <ToggleButtonGroup size="small" exclusive value={period} onChange={(_, next: SchoolPeriod | null) => next && setPeriod(next)} aria-label="Period">
          {schoolPeriods.map(({ id, label }) => <ToggleButton key={id} value={id} sx={{ textTransform: 'none' }}>{label}</ToggleButton>)}
        </ToggleButtonGroup>
        <RefreshButton onClick={reload} />
      </TabHeading>
      {school.loading && <LinearProgress />}

      <FigureGrid loading={school.loading || stats.loading || balances.loading || owed.loading}>
        <FigureCard label="Total collected" value={paymentsUnread ? UNREAD : money(sums.total)}
          caption={paymentsUnread ? UNREAD_CAPTION : `${periodEntry.caption} · ${sums.count} payments`} />
        <FigureCard label="Tuition fees" value={paymentsUnread ? UNREAD : money(sums.tuition)} />
        <FigureCard label="Transport fees" value={paymentsUnread ? UNREAD : money(sums.transport)} />
        <FigureCard label="Uniform fees" value={paymentsUnread ? UNREAD : money(sums.uniform)} />
        <FigureCard label="Outstanding fees" value={owed.outstanding === undefined ? UNREAD : money(owed.outstanding)}
          caption={balancesUnread ? UNREAD_CAPTION : `${debtors.length} students owing this term`}
          tone={(owed.outstanding ?? 0) > 0 ? 'warning' : undefined} />
        <FigureCard label="Collection rate" value={balancesUnread ? UNREAD : `${rate}%`} caption={balancesUnread ? UNREAD_CAPTION : undefined}
          tone={balancesUnread ? undefined : rateTone(rate)} />
        <FigureCard label="Enrolled students" value={readFailed(stats) ? UNREAD : finiteOr0(figures.activeStudents)}
          caption={readFailed(stats) ? UNREAD_CAPTION : `${finiteOr0(figures.totalStudents)} total on roll`} />
        <FigureCard label="All-time collections" value={paymentsUnread ? UNREAD : money(allTime.total)} />
      </FigureGrid>

      <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
        <Panel title="Fee mix">
          {paymentsUnread ? <Typography color="text.secondary">The payments could not be read</Typography> : mix.length === 0 ? <Typography color="text.secondary">No school payments in this period</Typography> : (
            <PieChart height={220} series={[{ innerRadius: 40, data: mix.map((type) => ({ id: type, value: sums[type], label: feeTypeLabels[type] })) }]} />
          )}
        </Panel>
        <Panel title="Collections trend">
          <Typography variant="caption" color="text.secondary">Last 6 months by fee type</Typography>
          {paymentsUnread ? <Typography color="text.secondary">The payments could not be read</Typography> : trend.length === 0 ? <Typography color="text.secondary">No collection history yet</Typography> : (
            <BarChart
              height={220}
              dataset={trend.map((row) => ({ ...row }))}
              xAxis={[{ scaleType: 'band', dataKey: 'month' }]}
              series={[
                { dataKey: 'tuition', label: 'Tuition' },
                { dataKey: 'transport', label: 'Transport' },
                { dataKey: 'uniform', label: 'Uniform' },
              ]}
            />
          )}
        </Panel>
        <Panel title="Recent collections">
          {paymentsUnread ? <Typography color="text.secondary">The payments could not be read</Typography> : shown.length === 0 ? <Typography color="text.secondary">{`No payments in ${periodEntry.label.toLowerCase()}`}</Typography> : (
            <List dense disablePadding>
              {shown.slice(0, 8).map((payment, index) => (
                <ListItem key={text(payment.transaction._id) || String(index)} disableGutters secondaryAction={<Typography fontWeight={700}>{money(payment.amount)}</Typography>}>
                  <ListItemText
                    primary={text(payment.transaction.studentName) || 'Walk-in'}
                    secondary={`${feeTypeLabels[payment.feeType]} · ${formatDate(payment.date)}`}
                  />
                </ListItem>
              ))}
            </List>
          )}
        </Panel>
        <Panel title="Outstanding balances">
          <Typography variant="caption" color="text.secondary">Students with term fees still due</Typography>
          {balancesUnread ? <Typography color="text.secondary">The balances could not be read</Typography> : debtors.length === 0 ? (
            <Box sx={{ py: 2 }}>
              <Typography fontWeight={700}>All caught up</Typography>
              <Typography color="text.secondary">No outstanding term fee balances</Typography>
            </Box>
          ) : (
            <List dense disablePadding>
              {debtors.slice(0, 6).map((row) => (
                <ListItem key={row._id} disableGutters secondaryAction={<Typography fontWeight={700}>{money(row.remaining)}</Typography>}>
                  <ListItemText primary={row.name} secondary={`${row.className || '—'} · ${Math.round(row.percentPaid)}% paid`} />
                </ListItem>
              ))}
            </List>
          )}
        </Panel>
      </Box>
    </Stack>
  );
}
