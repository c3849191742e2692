// Recording a payment received, against an open invoice or on its own.
import { MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import { formatUsd } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import type { FinanceRecord } from '../records';
import { canSavePayment, paymentMethods, paymentStatuses, type PaymentForm } from './financeForms';
import { capitalise, text } from '../../../ui/format/recordText';

export interface PaymentDialogProps extends Omit<RecordFormProps<PaymentForm>, 'editing'> {
  /** The invoices a payment may name: those not paid yet. */
  invoices: readonly FinanceRecord[];
}

export const invoiceLabel = (invoice: FinanceRecord) =>
  `${(text(invoice.invoiceId) || text(invoice._id)).slice(0, 12)} · ${(text(invoice.customerName) || 'No customer')} · ${formatUsd(invoice.total)}`;

export function PaymentDialog({ initial, invoices, busy, failure, onSave, onClose }: PaymentDialogProps) {
  const [form, setForm] = useState(initial);
  const put = (key: keyof PaymentForm, value: string) => setForm((current) => ({ ...current, [key]: value }));
  return (
    <FormDialog title="Record payment" saving={busy} canSave={canSavePayment(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField select label="Invoice" value={form.invoiceId} onChange={(e) => put('invoiceId', e.target.value)}>
        <MenuItem value="">No invoice</MenuItem>
        {invoices.map((invoice) => <MenuItem key={text(invoice._id)} value={text(invoice._id)}>{invoiceLabel(invoice)}</MenuItem>)}
      </TextField>
      <TextField required type="number" label="Amount" value={form.amount} onChange={(e) => put('amount', e.target.value)} />
      <TextField select label="Method" value={form.method} onChange={(e) => put('method', e.target.value)}>
        {paymentMethods.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
      </TextField>
      <TextField select label="Status" value={form.status} onChange={(e) => put('status', e.target.value)}>
        {paymentStatuses.map((status) => <MenuItem key={status} value={status}>{capitalise(status)}</MenuItem>)}
      </TextField>
      <TextField label="Transaction reference" value={form.transactionId} onChange={(e) => put('transactionId', e.target.value)} />
    </FormDialog>
  );
}
