// Recording a payment received, against an open invoice or on its own, in
// the invoice's currency or else the school's (shown beside the amount; saved
// only once the school's currency is known).
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';
import { recordChoices } from '../../../ui/forms/FormFields';
import { recordCurrency } from '../../currencies/money';
import type { FinanceRecord } from '../records';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { useSchoolCurrencyGate } from '../../currencies/useSchoolCurrencyGate';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { canSavePayment, paymentCurrency, paymentMethods, paymentStatuses, type PaymentForm } from './financeForms';
import { capitalise, text } from '../../../ui/format/recordText';

export interface PaymentDialogProps extends Omit<RecordFormProps<PaymentForm>, 'editing'> {
  /** The invoices a payment may name: those not paid yet. */
  invoices: readonly FinanceRecord[];
}

/** An invoice as a choice: its number, customer and total in its own currency. */
export const invoiceLabel = (invoice: FinanceRecord, money: ReturnType<typeof useReportingMoney>) =>
  `${(text(invoice.invoiceId) || text(invoice._id)).slice(0, 12)} · ${(text(invoice.customerName) || 'No customer')} · ${money(invoice.total, recordCurrency(invoice))}`;

export function PaymentDialog({ invoices, ...dialog }: PaymentDialogProps) {
  const money = useReportingMoney();
  const { defaultCurrency } = useCurrency();
  const schoolCurrency = useSchoolCurrencyGate();
  return (
    <RecordFormDialog
      {...dialog}
      failure={dialog.failure ?? schoolCurrency.refusal}
      title="Record payment"
      canSave={(form) => schoolCurrency.ready && canSavePayment(form)}
      fields={(form) => [
        { key: 'invoiceId', label: 'Invoice', choices: recordChoices(invoices, { none: 'No invoice', labelOf: (invoice) => invoiceLabel(invoice, money) }) },
        { key: 'amount', label: `Amount (${paymentCurrency(form.invoiceId, invoices, defaultCurrency)})`, type: 'number', required: true, money: true },
        { key: 'method', label: 'Method', choices: paymentMethods },
        { key: 'status', label: 'Status', choices: paymentStatuses.map((status) => [status, capitalise(status)] as const) },
        { key: 'transactionId', label: 'Transaction reference' },
      ]}
    />
  );
}
