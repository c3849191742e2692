// Recording a payment received, against an open invoice or on its own.
import { formatUsd } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { recordChoices } from '../../../ui/forms/FormFields';
import type { FinanceRecord } from '../records';
import { canSavePayment, paymentMethods, paymentStatuses, type PaymentForm } from './financeForms';
import { capitalise, text } from '../../../ui/format/recordText';

export interface PaymentDialogProps extends Omit<RecordFormProps<PaymentForm>, 'editing'> {
  /** The invoices a payment may name: those not paid yet. */
  invoices: readonly FinanceRecord[];
}

export const invoiceLabel = (invoice: FinanceRecord) =>
  `${(text(invoice.invoiceId) || text(invoice._id)).slice(0, 12)} · ${(text(invoice.customerName) || 'No customer')} · ${formatUsd(invoice.total)}`;

export function PaymentDialog({ invoices, ...dialog }: PaymentDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      title="Record payment"
      canSave={canSavePayment}
      fields={() => [
        { key: 'invoiceId', label: 'Invoice', choices: recordChoices(invoices, { none: 'No invoice', labelOf: invoiceLabel }) },
        { key: 'amount', label: 'Amount', type: 'number', required: true },
        { key: 'method', label: 'Method', choices: paymentMethods },
        { key: 'status', label: 'Status', choices: paymentStatuses.map((status) => [status, capitalise(status)] as const) },
        { key: 'transactionId', label: 'Transaction reference' },
      ]}
    />
  );
}
