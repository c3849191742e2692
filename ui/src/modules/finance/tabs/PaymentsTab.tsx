// "Payments": every payment of the organisation, the ones mirrored from the
// cash office and the point of sale included, and recording a new one.
import { Button, Chip, Stack } from '@mui/material';
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { recordCurrency, sumAmountsIn } from '../../currencies/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { loadInvoices, loadPayments } from '../records';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { FinanceTable } from '../view/FinanceTable';
import { TabHeading } from '../view/TabHeading';
import { paymentMethods } from './financeForms';
import { invoiceLabel, PaymentDialog } from './PaymentDialog';
import { financeStatusColours } from './statusColours';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { usePaymentRecorder } from './usePaymentRecorder';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

const methodLabels: Record<string, string> = Object.fromEntries(paymentMethods);

export function PaymentsTab({ orgId }: { orgId: string }) {
  const { formatDate } = useDateFormat();
  const payments = useCommand(() => loadPayments(orgId), [orgId]);
  const invoices = useCommand(() => loadInvoices(orgId), [orgId]);

  const { reportingCurrency, rates } = useCurrency();
  const money = useReportingMoney();
  const amountSum = (status: string) => sumAmountsIn(rows.filter((p) => p.status === status), 'amount', reportingCurrency, rates);
  const rows = payments.data ?? [];
  const invoiceById = useMemo(() => new Map((invoices.data ?? []).map((invoice) => [text(invoice._id), invoice])), [invoices.data]);
  const open = (invoices.data ?? []).filter((invoice) => invoice.status !== 'paid');
  const recorder = usePaymentRecorder(orgId, open);

  return (
    <Stack spacing={2}>
      <TabHeading title="Payments">
        <Button variant="contained" onClick={() => recorder.open()}>Record payment</Button>
      </TabHeading>
      <FigureGrid columns={3} loading={payments.loading}>
        <FigureCard label="Completed" value={money(amountSum('completed'))} />
        <FigureCard label="Pending" value={money(amountSum('pending'))} />
        <FigureCard label="Payments" value={rows.length} />
      </FigureGrid>
      <FinanceTable
        label="Payments"
        rows={rows}
        loading={payments.loading}
        emptyText="No payments yet."
        columns={[
          { label: 'Date', cell: (row) => formatDate(row.createdAt) },
          {
            label: 'Invoice',
            cell: (row) => {
              const invoice = invoiceById.get(text(row.invoiceId));
              return invoice ? invoiceLabel(invoice, money) : (text(row.invoiceId) || '—').slice(0, 12) || '—';
            },
          },
          { label: 'Method', cell: (row) => methodLabels[text(row.method)] ?? (text(row.method) || '—') },
          { label: 'Source', cell: (row) => (row.sourceType ? <Chip size="small" variant="outlined" label={text(row.sourceType)} /> : 'Manual') },
          { label: 'Reference', cell: (row) => text(row.transactionId) || text(row.reference) || '—' },
          { label: 'Status', cell: (row) => <StatusChip status={row.status} colours={financeStatusColours} /> },
          { label: 'Amount', align: 'right', cell: (row) => money(row.amount, recordCurrency(row)) },
        ]}
      />
      {recorder.form && <PaymentDialog {...recorder.form} invoices={open} />}
    </Stack>
  );
}
