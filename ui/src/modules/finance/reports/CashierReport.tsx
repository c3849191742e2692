// The cashier-transactions report: the organisation's till entries of the
// range, their figures and the first hundred of them.
import { List, ListItem, ListItemText, Stack, Typography } from '@mui/material';
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { recordAmountIn, recordCurrency } from '../../currencies/money';
import type { ReportRange } from '../periods';
import { loadCashierTransactions, type Period } from '../records';
import { FigureCard, FigureGrid, Panel } from '../../../ui/page/FigureCard';
import { FinanceTable } from '../view/FinanceTable';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { signedAmount } from '../schools/schoolPayments';
import { cashierFigures, transactionsInPeriod, type NamedSum } from './cashierFigures';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

const SHOWN_ROWS = 100;
function SumList({ title, sums }: { title: string; sums: readonly NamedSum[] }) {
  const money = useReportingMoney();
  return (
    <Panel title={title}>
      {sums.length === 0 ? <Typography color="text.secondary">No data in this period</Typography> : (
        <List dense disablePadding>
          {sums.map((sum) => (
            <ListItem key={sum.name} disableGutters secondaryAction={<Typography fontWeight={700}>{money(sum.amount)}</Typography>}>
              <ListItemText primary={sum.name} />
            </ListItem>
          ))}
        </List>
      )}
    </Panel>
  );
}

export interface CashierReportProps {
  orgId: string;
  range: ReportRange;
  period: Period | null;
}

export function CashierReport({ orgId, range, period }: CashierReportProps) {
  const { formatDateTime } = useDateFormat();
  const { reportingCurrency, rates } = useCurrency();
  const money = useReportingMoney();
  const transactions = useCommand(() => loadCashierTransactions(orgId, 2000), [orgId]);
  const shown = useMemo(() => {
    if (range === 'all' || !period) return transactionsInPeriod(transactions.data ?? [], null);
    // Month, quarter and year run from their first day; a custom range also stops at its end.
    const end = range === 'custom' ? period.end : new Date(8.64e15);
    return transactionsInPeriod(transactions.data ?? [], { start: period.start, end });
  }, [transactions.data, range, period]);
  const figures = useMemo(
    () => cashierFigures(shown, (transaction) => recordAmountIn(transaction, 'amount', reportingCurrency, rates)),
    [shown, reportingCurrency, rates],
  );

  if (transactions.loading) return <Typography color="text.secondary">Loading cashier transactions…</Typography>;
  return (
    <Stack spacing={2}>
      <FigureGrid>
        <FigureCard label="Net collected" value={money(figures.net)} tone={figures.net < 0 ? 'danger' : undefined} />
        <FigureCard label="Transactions" value={figures.count} />
        <FigureCard label="Cashiers active" value={figures.cashiers} />
        <FigureCard label="Refunds" value={money(figures.refunds)} />
      </FigureGrid>
      <Stack direction={{ xs: 'column', md: 'row' }} gap={2} sx={{ '& > *': { flex: 1 } }}>
        <SumList title="By payment type" sums={figures.byPaymentType} />
        <SumList title="By account category" sums={figures.byAccountCategory} />
      </Stack>
      <Panel title="All cashier transactions">
        <FinanceTable
          label="All cashier transactions"
          rows={shown.slice(0, SHOWN_ROWS)}
          emptyText="No cashier transactions in this period"
          columns={[
            { label: 'Date', cell: (row) => formatDateTime(row.createdAt) },
            { label: 'Type', cell: (row) => text(row.type) || '—' },
            { label: 'Payment type', cell: (row) => text(row.paymentType) || '—' },
            { label: 'Category', cell: (row) => text(row.accountCategory) || '—' },
            { label: 'Cashier', cell: (row) => text(row.cashierId).slice(-8) || '—' },
            { label: 'Reference', cell: (row) => text(row.reference) || text(row.description) || '—' },
            { label: 'Amount', align: 'right', cell: (row) => money(signedAmount(row), recordCurrency(row)) },
          ]}
        />
        {shown.length > SHOWN_ROWS && (
          <Typography variant="body2" color="text.secondary" sx={{ mt: 1 }}>{`Showing first ${SHOWN_ROWS} of ${shown.length} transactions`}</Typography>
        )}
      </Panel>
    </Stack>
  );
}
