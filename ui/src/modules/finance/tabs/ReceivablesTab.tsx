// "Receivables": the organisation's general invoices; a draft is sent (which
// books it to the ledger), and a payment can be recorded against an open one.
import { Button, Stack } from '@mui/material';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { recordCurrency, sumAmountsIn } from '../../currencies/money';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { createFinanceInvoice, updateFinanceInvoice } from '../api';
import { loadInvoices, type FinanceRecord } from '../records';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { FinanceTable } from '../view/FinanceTable';
import { TabHeading } from '../view/TabHeading';
import { invoicePayload, newInvoiceForm, type InvoiceForm } from './financeForms';
import { InvoiceDialog } from './InvoiceDialog';
import { PaymentDialog } from './PaymentDialog';
import { financeStatusColours } from './statusColours';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { usePaymentRecorder } from './usePaymentRecorder';
import { text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

/** The invoice's key for the invoice commands: its number, else its id. */
const invoiceKey = (invoice: FinanceRecord) => text(invoice.invoiceId) || text(invoice._id);

export function ReceivablesTab({ orgId }: { orgId: string }) {
  const { formatDay } = useDateFormat();
  const invoices = useCommand(() => loadInvoices(orgId), [orgId]);
  const rows = invoices.data ?? [];
  const { reportingCurrency, rates, defaultCurrency } = useCurrency();
  const money = useReportingMoney();
  const sumOf = (...statuses: string[]) =>
    sumAmountsIn(rows.filter((invoice) => statuses.includes(text(invoice.status))), 'total', reportingCurrency, rates);
  const creating = useRecordDialog<InvoiceForm>({ create: createFinanceInvoice, notices: { created: 'Invoice created' } });
  const invoiceForm = recordFormProps(creating, (form) => invoicePayload(form, orgId, new Date(), defaultCurrency));
  const send = useCommandAction((invoice: FinanceRecord) => updateFinanceInvoice(invoiceKey(invoice), { status: 'sent' }), { shown: 'notify', success: 'Invoice sent' });
  const open = rows.filter((invoice) => invoice.status !== 'paid');
  const payment = usePaymentRecorder(orgId, open);

  return (
    <Stack spacing={2}>
      <TabHeading title="Invoices">
        <Button variant="contained" onClick={() => creating.show(null, newInvoiceForm())}>New invoice</Button>
      </TabHeading>
      <FigureGrid columns={3} loading={invoices.loading}>
        <FigureCard label="Awaiting payment" value={money(sumOf('sent', 'overdue'))} />
        <FigureCard label="Drafts" value={money(sumOf('draft'))} />
        <FigureCard label="Paid" value={money(sumOf('paid'))} />
      </FigureGrid>
      <FinanceTable
        label="Invoices"
        rows={rows}
        loading={invoices.loading}
        emptyText="No invoices yet. Create one to bill a customer."
        columns={[
          { label: 'Invoice', cell: (row) => invoiceKey(row).slice(0, 12) || '—' },
          { label: 'Customer', cell: (row) => text(row.customerName) || '—' },
          { label: 'Total', align: 'right', cell: (row) => money(row.total, recordCurrency(row)) },
          { label: 'Due', cell: (row) => formatDay(row.dueDate) },
          { label: 'Status', cell: (row) => <StatusChip status={row.status} colours={financeStatusColours} /> },
          {
            label: 'Actions',
            align: 'right',
            cell: (row) => (
              <Stack direction="row" gap={1} justifyContent="flex-end">
                {row.status === 'draft' && <Button size="small" disabled={send.pending} onClick={() => void send.run(row)}>Send</Button>}
                {row.status !== 'paid' && <Button size="small" onClick={() => payment.open(text(row._id))}>Record payment</Button>}
              </Stack>
            ),
          },
        ]}
      />
      {invoiceForm && <InvoiceDialog {...invoiceForm} />}
      {payment.form && <PaymentDialog {...payment.form} invoices={open} />}
    </Stack>
  );
}
