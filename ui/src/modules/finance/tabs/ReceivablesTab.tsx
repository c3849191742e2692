// "Receivables": the organisation's general invoices; a draft is sent (which
// books it to the ledger), and a payment can be recorded against an open one.
import { Button, Stack, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { formatUsd } from '../../../ui/format/money';
import { createFinanceInvoice, updateFinanceInvoice } from '../api';
import { shortDateText } from '../periods';
import { loadInvoices, type FinanceRecord } from '../records';
import { FigureCard, FigureGrid } from '../view/FigureCard';
import { RecordTable } from '../../../ui/list/RecordTable';
import { invoicePayload, newInvoiceForm, type InvoiceForm } from './financeForms';
import { InvoiceDialog } from './InvoiceDialog';
import { PaymentDialog } from './PaymentDialog';
import { StatusChip } from './StatusChip';
import { usePaymentRecorder } from './usePaymentRecorder';
import { text } from '../../../ui/format/recordText';

/** The invoice's key for the invoice commands: its number, else its id. */
const invoiceKey = (invoice: FinanceRecord) => text(invoice.invoiceId) || text(invoice._id);
const sumOf = (invoices: readonly FinanceRecord[], ...statuses: string[]) =>
  invoices.filter((invoice) => statuses.includes(text(invoice.status))).reduce((sum, invoice) => sum + (typeof invoice.total === 'number' ? invoice.total : 0), 0);

export function ReceivablesTab({ orgId }: { orgId: string }) {
  const invoices = useCommand(() => loadInvoices(orgId), [orgId]);
  const rows = invoices.data ?? [];
  const [creating, setCreating] = useState<InvoiceForm | null>(null);
  const create = useCommandAction((form: InvoiceForm) => createFinanceInvoice(invoicePayload(form, orgId, new Date())), { shown: 'inline', success: 'Invoice created' });
  const send = useCommandAction((invoice: FinanceRecord) => updateFinanceInvoice(invoiceKey(invoice), { status: 'sent' }), { shown: 'notify', success: 'Invoice sent' });
  const payment = usePaymentRecorder(orgId);
  const open = rows.filter((invoice) => invoice.status !== 'paid');

  return (
    <Stack spacing={2}>
      <Stack direction="row" justifyContent="space-between" alignItems="center">
        <Typography variant="h6" component="h3" fontWeight={700}>Invoices</Typography>
        <Button variant="contained" onClick={() => { create.clearError(); setCreating(newInvoiceForm()); }}>New invoice</Button>
      </Stack>
      <FigureGrid columns={3} loading={invoices.loading}>
        <FigureCard label="Awaiting payment" value={formatUsd(sumOf(rows, 'sent', 'overdue'))} />
        <FigureCard label="Drafts" value={formatUsd(sumOf(rows, 'draft'))} />
        <FigureCard label="Paid" value={formatUsd(sumOf(rows, 'paid'))} />
      </FigureGrid>
      <RecordTable<FinanceRecord> paged
        label="Invoices"
        rows={rows}
        loading={invoices.loading}
        rowKey={(row, i) => text(row._id) || String(i)}
        emptyText="No invoices yet. Create one to bill a customer."
        columns={[
          { label: 'Invoice', cell: (row) => invoiceKey(row).slice(0, 12) || '—' },
          { label: 'Customer', cell: (row) => text(row.customerName) || '—' },
          { label: 'Total', align: 'right', cell: (row) => formatUsd(row.total) },
          { label: 'Due', cell: (row) => shortDateText(row.dueDate) },
          { label: 'Status', cell: (row) => <StatusChip status={row.status} /> },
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
      {creating && (
        <InvoiceDialog
          initial={creating}
          busy={create.pending}
          failure={create.error}
          onClose={() => setCreating(null)}
          onSave={(form) => void create.run(form).then((answer) => answer.success && setCreating(null))}
        />
      )}
      {payment.form && (
        <PaymentDialog initial={payment.form} invoices={open} busy={payment.busy} failure={payment.failure} onSave={(form) => void payment.submit(form)} onClose={payment.close} />
      )}
    </Stack>
  );
}
