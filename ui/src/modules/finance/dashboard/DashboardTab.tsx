// The operations dashboard: the period's figures against the prior period,
// the health score, the trend and expense mix, and the latest records.
import { Box, Button, Chip, LinearProgress, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { dashboardPresets, periodLabel, presetPeriod, type CustomDates, type DashboardPreset } from '../periods';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { FigurePlaceholder } from '../../../ui/feedback/LoadingPlaceholder';
import { FigureCard, FigureGrid, Panel } from '../../../ui/page/FigureCard';
import { RecentRecords } from '../view/RecentRecords';
import { RefreshButton } from '../view/RefreshButton';
import { recordCurrency } from '../../currencies/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { CustomRangeDialog } from './CustomRangeDialog';
import { ExpenseMixChart, RevenueTrendChart } from './DashboardCharts';
import { changeText, healthColour, healthScore, profitMargin, topExpenseCategories } from './figures';
import { useDashboardData } from './useDashboardData';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

const noDates: CustomDates = { start: '', end: '' };

export function DashboardTab({ orgId }: { orgId: string }) {
  const { formatDate, formatDay } = useDateFormat();
  const [preset, setPreset] = useState<DashboardPreset>('month');
  const [custom, setCustom] = useState<CustomDates>(noDates);
  const [choosing, setChoosing] = useState(false);
  const period = useMemo(() => presetPeriod(preset, new Date(), custom), [preset, custom]);
  const { data, failures, loading, reload } = useDashboardData(orgId, period);
  const money = useReportingMoney();
  const { summary, prior, invoices, expenses, trends, summaryFailure, trendsFailure } = data;
  // The summary's figures of a failed read show "—" with its text, never zeros.
  const unread = summary === null && summaryFailure !== null;
  const figure = (shown: string | number) => (unread ? '—' : shown);
  // A later reload keeps the figures shown; only the first waits behind placeholders.
  const firstLoad = loading && summary === null;
  const currency = summary?.reportingCurrency;
  const health = healthScore(summary);
  const mix = useMemo(() => topExpenseCategories(expenses), [expenses]);

  const choosePreset = (next: DashboardPreset) => {
    if (next === 'custom') setChoosing(true);
    else setPreset(next);
  };
  const sources = summary
    ? ([['invoices', summary.invoiceRevenue], ['cashier', summary.cashierRevenue], ['POS', summary.posRevenue]] as const).filter(([, amount]) => amount > 0)
    : [];
  const revenueCaption = (
    <>
      {sources.length > 0 && <Box>{sources.map(([name, amount]) => `${money(amount, currency)} ${name}`).join(' · ')}</Box>}
      <Box>{`${changeText(summary?.totalRevenue ?? 0, prior?.totalRevenue ?? 0)} vs prior period`}</Box>
    </>
  );
  const pending = expenses.filter((expense) => expense.status === 'pending').length;
  const overdue = summary?.overdueInvoices ?? 0;

  return (
    <Stack spacing={2}>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} alignItems={{ sm: 'center' }} justifyContent="space-between">
        <Stack direction="row" spacing={1.5} alignItems="center">
          <TextField select size="small" label="Period" value={preset} onChange={(e) => choosePreset(e.target.value as DashboardPreset)} sx={{ minWidth: 160 }}>
            {dashboardPresets.map(({ id, label }) => <MenuItem key={id} value={id}>{label}</MenuItem>)}
          </TextField>
          {preset === 'custom'
            ? <Button size="small" onClick={() => setChoosing(true)}>{periodLabel(period, formatDate)}</Button>
            : <Typography variant="body2" color="text.secondary">{periodLabel(period, formatDate)}</Typography>}
        </Stack>
        <RefreshButton onClick={() => void reload()} />
      </Stack>
      {loading && <Typography color="text.secondary">Loading financial data...</Typography>}
      {/* Every read that failed says so here, the summary's first: the tab raises no notice of its own. */}
      <FormFailure text={failures.length > 0 ? failures.join(' · ') : null} />

      <Panel title="Financial health">
        <Stack direction="row" spacing={2} alignItems="center">
          <Typography variant="h4" fontWeight={800}>{firstLoad ? <FigurePlaceholder label="Financial health" /> : figure(health.score)}</Typography>
          {!firstLoad && !unread && <Typography variant="subtitle2" fontWeight={800} color={healthColour[health.status]}>{health.status.toUpperCase()}</Typography>}
        </Stack>
        <LinearProgress aria-label="Financial health score" variant="determinate" value={health.score} color={healthColour[health.status] === 'inherit' ? 'inherit' : healthColour[health.status]} sx={{ mt: 1, height: 8, borderRadius: 4 }} />
      </Panel>

      <FigureGrid loading={firstLoad}>
        <FigureCard label="Total Revenue" value={figure(money(summary?.totalRevenue, currency))} caption={unread ? undefined : revenueCaption} />
        <FigureCard
          label="Total Expenses"
          value={figure(money(summary?.totalExpenses, currency))}
          caption={unread ? undefined : `${changeText(summary?.totalExpenses ?? 0, prior?.totalExpenses ?? 0)} vs prior period`}
        />
        <FigureCard label="Net Income" value={figure(money(summary?.netIncome, currency))} tone={(summary?.netIncome ?? 0) < 0 ? 'danger' : undefined} />
        <FigureCard label="Accounts Receivable" value={figure(money(summary?.accountsReceivable, currency))} caption={unread ? undefined : `${overdue} overdue`} tone={overdue > 0 ? 'warning' : undefined} />
      </FigureGrid>

      {sources.length > 0 && (
        <Stack direction="row" gap={1} flexWrap="wrap">
          <Chip label={`Invoices ${money(summary?.invoiceRevenue, currency)}`} />
          <Chip label={`Cashier ${money(summary?.cashierRevenue, currency)}`} />
          <Chip label={`POS ${money(summary?.posRevenue, currency)}`} />
        </Stack>
      )}

      <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', md: '3fr 2fr' } }}>
        <Panel title="Revenue vs Expenses Trend" action={<Chip size="small" label="Last 6 Months" />}>
          <RevenueTrendChart rows={trends} format={(value) => money(value, currency)} failure={trendsFailure} />
        </Panel>
        <Panel title="Expense by Category">
          <ExpenseMixChart shares={mix} />
        </Panel>
      </Box>

      <FigureGrid loading={firstLoad}>
        <FigureCard label="Accounts Payable" value={figure(money(summary?.accountsPayable, currency))} />
        <FigureCard label="Profit Margin" value={figure(`${profitMargin(summary).toFixed(1)}%`)} />
        <FigureCard label="Pending Expenses" value={pending} />
        <FigureCard label="Overdue Invoices" value={figure(overdue)} />
      </FigureGrid>

      <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
        <RecentRecords
          title="Recent Invoices"
          rows={invoices}
          loading={firstLoad}
          emptyText="No recent invoices"
          columns={[
            { label: 'Customer', cell: (row) => text(row.customerName) || '—' },
            { label: 'Status', cell: (row) => text(row.status) || '—' },
            { label: 'Amount', align: 'right', cell: (row) => money(row.total ?? row.amount, recordCurrency(row)) },
          ]}
        />
        <RecentRecords
          title="Recent Expenses"
          rows={expenses}
          loading={firstLoad}
          emptyText="No recent expenses"
          columns={[
            { label: 'Category', cell: (row) => text(row.category) || '—' },
            { label: 'Date', cell: (row) => formatDay(row.date ?? row.createdAt) },
            { label: 'Amount', align: 'right', cell: (row) => money(row.amount, recordCurrency(row)) },
          ]}
        />
      </Box>

      {choosing && (
        <CustomRangeDialog
          initial={custom}
          onClose={() => setChoosing(false)}
          onApply={(dates) => {
            setCustom(dates);
            setPreset('custom');
            setChoosing(false);
          }}
        />
      )}
    </Stack>
  );
}
