// The payment dialog and its save, shared by the payments and receivables
// tabs: a payment is only ever recorded here, never edited. It is sent in the
// currency of the invoice it names, else in the school's.
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import type { Row } from '../../../api/answers';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { createFinancePayment } from '../api';
import { newPaymentForm, paymentCurrency, paymentPayload, type PaymentForm } from './financeForms';

/** `invoices`: the ones a payment may name, as the dialog offers them. */
export function usePaymentRecorder(orgId: string, invoices: readonly Row[]) {
  const { defaultCurrency } = useCurrency();
  const dialog = useRecordDialog<PaymentForm>({ create: createFinancePayment, notices: { created: 'Payment recorded' } });
  return {
    open: (invoiceId = '') => dialog.show(null, newPaymentForm(invoiceId)),
    /** The open dialog's props; null while none is open. */
    form: recordFormProps(dialog, (form) => paymentPayload(form, orgId, paymentCurrency(form.invoiceId, invoices, defaultCurrency))),
  };
}
