// "Reports": the range's figures with CSV export and print, or the
// cashier-transactions report.
import DownloadOutlined from '@mui/icons-material/DownloadOutlined';
import PrintOutlined from '@mui/icons-material/PrintOutlined';
import { Box, Button, Chip, MenuItem, Stack, TextField, Tooltip } from '@mui/material';
import { useMemo, useState } from 'react';
import { saveTextFile } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { recordCurrency } from '../../currencies/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { profitMargin } from '../dashboard/figures';
import { reportPeriod, reportRanges, type CustomDates, type ReportRange } from '../periods';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { RecentRecords } from '../view/RecentRecords';
import { RefreshButton } from '../view/RefreshButton';
import { CashierReport } from './CashierReport';
import { FinancialOverview } from './FinancialOverview';
import { reportCsv, reportFileName, reportIsEmpty } from './reportCsv';
import { useReportData } from './useReportData';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';

type ReportType = 'summary' | 'detailed' | 'comparative' | 'cashier';

const reportTypes: readonly { id: ReportType; label: string }[] = [
  { id: 'summary', label: 'Summary' },
  { id: 'detailed', label: 'Detailed' },
  { id: 'comparative', label: 'Comparative' },
  { id: 'cashier', label: 'Cashier transactions' },
];

const count = (records: readonly Row[], ...statuses: string[]) => records.filter((r) => statuses.includes(text(r.status))).length;

export function ReportsTab({ orgId }: { orgId: string }) {
  const { formatDay } = useDateFormat();
  const { notify } = useFeedback();
  const [range, setRange] = useState<ReportRange>('all');
  const [custom, setCustom] = useState<CustomDates>({ start: '', end: '' });
  const [type, setType] = useState<ReportType>('summary');
  const period = useMemo(() => reportPeriod(range, new Date(), custom), [range, custom]);
  const { data, loading, reload } = useReportData(orgId, range, period);
  const { summary, invoices, expenses } = data;
  // A later reload keeps the figures shown; only the first waits behind placeholders.
  const firstLoad = loading && summary === null;
  const margin = profitMargin(summary);
  const money = useReportingMoney();
  const currency = summary?.reportingCurrency;
  const overdue = count(invoices, 'overdue');

  const exportCsv = () => {
    const content = { rangeKey: range, summary, invoices, expenses };
    if (reportIsEmpty(content)) {
      notify('error', 'No data to export for this period');
      return;
    }
    try {
      const fileName = reportFileName(new Date());
      saveTextFile(fileName, reportCsv(content), 'text/csv;charset=utf-8');
      notify('success', `Exported ${fileName} (${invoices.length} invoices, ${expenses.length} expenses)`);
    } catch {
      notify('error', 'CSV export failed');
    }
  };

  return (
    <Stack spacing={2}>
      <Stack direction={{ xs: 'column', md: 'row' }} gap={1.5} alignItems={{ md: 'center' }} justifyContent="space-between">
        <Stack direction={{ xs: 'column', sm: 'row' }} gap={1.5}>
          <TextField select size="small" label="Date Range" value={range} onChange={(e) => setRange(e.target.value as ReportRange)} sx={{ minWidth: 160 }}>
            {reportRanges.map(({ id, label }) => <MenuItem key={id} value={id}>{label}</MenuItem>)}
          </TextField>
          {range === 'custom' && (
            <>
              <TextField type="date" size="small" label="Start Date" value={custom.start} onChange={(e) => setCustom({ ...custom, start: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
              <TextField type="date" size="small" label="End Date" value={custom.end} onChange={(e) => setCustom({ ...custom, end: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
            </>
          )}
          <TextField select size="small" label="Report Type" value={type} onChange={(e) => setType(e.target.value as ReportType)} sx={{ minWidth: 200 }}>
            {reportTypes.map(({ id, label }) => <MenuItem key={id} value={id}>{label}</MenuItem>)}
          </TextField>
        </Stack>
        <Stack direction="row" gap={1} className="no-print">
          <Tooltip title="Export to CSV"><Button variant="outlined" startIcon={<DownloadOutlined />} onClick={exportCsv}>CSV</Button></Tooltip>
          <Button variant="outlined" startIcon={<PrintOutlined />} onClick={() => window.print()}>PDF</Button>
          <RefreshButton onClick={() => void reload()} />
        </Stack>
      </Stack>

      {type === 'cashier' ? <CashierReport orgId={orgId} range={range} period={period} /> : (
        <>
          <FigureGrid loading={firstLoad}>
            <FigureCard
              label="Total Revenue"
              value={money(summary?.totalRevenue, currency)}
              caption={(
                <>
                  <Box>{`${count(invoices, 'paid')} paid invoices`}</Box>
                  {(summary?.cashierRevenue ?? 0) > 0 && <Box>{`${money(summary?.cashierRevenue, currency)} cashier`}</Box>}
                  {(summary?.posRevenue ?? 0) > 0 && <Box>{`${money(summary?.posRevenue, currency)} POS`}</Box>}
                </>
              )}
            />
            <FigureCard label="Total Expenses" value={money(summary?.totalExpenses, currency)} caption={`${count(expenses, 'approved')} approved`} />
            <FigureCard
              label="Accounts Receivable"
              value={money(summary?.accountsReceivable, currency)}
              caption={<>{`${count(invoices, 'sent', 'overdue')} pending `}{overdue > 0 && <Chip size="small" color="error" label={`${overdue} overdue`} />}</>}
            />
            <FigureCard label="Net Income" value={money(summary?.netIncome, currency)} caption={`${margin.toFixed(2)}% margin`} tone={(summary?.netIncome ?? 0) < 0 ? 'danger' : undefined} />
          </FigureGrid>
          <FinancialOverview summary={summary} />
          {type !== 'summary' && (
            <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
              <RecentRecords
                title="Recent Invoices"
                rows={invoices}
                loading={firstLoad}
                emptyText="No invoices found"
                columns={[
                  { label: 'Date', cell: (row) => formatDay(row.createdAt ?? row.date) },
                  { label: 'Customer', cell: (row) => text(row.customerName) || 'N/A' },
                  { label: 'Status', cell: (row) => text(row.status) || '—' },
                  { label: 'Amount', align: 'right', cell: (row) => money(row.total ?? row.amount, recordCurrency(row)) },
                ]}
              />
              <RecentRecords
                title="Recent Expenses"
                rows={expenses}
                loading={firstLoad}
                emptyText="No expenses found"
                columns={[
                  { label: 'Date', cell: (row) => formatDay(row.date ?? row.createdAt) },
                  { label: 'Category', cell: (row) => text(row.category) || 'N/A' },
                  { label: 'Status', cell: (row) => text(row.status) || '—' },
                  { label: 'Amount', align: 'right', cell: (row) => money(row.amount, recordCurrency(row)) },
                ]}
              />
            </Box>
          )}
        </>
      )}
    </Stack>
  );
}

