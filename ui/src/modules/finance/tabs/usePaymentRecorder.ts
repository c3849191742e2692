// The payment dialog and its save, shared by the payments and receivables
// tabs: a payment is only ever recorded here, never edited.
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { createFinancePayment } from '../api';
import { newPaymentForm, paymentPayload, type PaymentForm } from './financeForms';

export function usePaymentRecorder(orgId: string) {
  const dialog = useRecordDialog<PaymentForm>({ create: createFinancePayment, notices: { created: 'Payment recorded' } });
  return {
    open: (invoiceId = '') => dialog.show(null, newPaymentForm(invoiceId)),
    /** The open dialog's props; null while none is open. */
    form: recordFormProps(dialog, (form) => paymentPayload(form, orgId)),
  };
}
