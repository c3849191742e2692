// Recording a payment received, against an open invoice or on its own.
import { useState } from 'react';
import { formatUsd } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields, recordChoices } from '../../../ui/forms/FormFields';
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
  return (
    <FormDialog title="Record payment" saving={busy} canSave={canSavePayment(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          { key: 'invoiceId', label: 'Invoice', choices: recordChoices(invoices, { none: 'No invoice', labelOf: invoiceLabel }) },
          { key: 'amount', label: 'Amount', type: 'number', required: true },
          { key: 'method', label: 'Method', choices: paymentMethods },
          { key: 'status', label: 'Status', choices: paymentStatuses.map((status) => [status, capitalise(status)] as const) },
          { key: 'transactionId', label: 'Transaction reference' },
        ]}
      />
    </FormDialog>
  );
}
