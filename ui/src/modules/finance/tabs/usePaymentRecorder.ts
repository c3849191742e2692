// The open payment dialog and its save, shared by the payments and
// receivables tabs.
import { useState } from 'react';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { createFinancePayment } from '../api';
import { newPaymentForm, paymentPayload, type PaymentForm } from './financeForms';

export function usePaymentRecorder(orgId: string) {
  const [form, setForm] = useState<PaymentForm | null>(null);
  const save = useCommandAction((next: PaymentForm) => createFinancePayment(paymentPayload(next, orgId)), { shown: 'inline', success: 'Payment recorded' });
  const { clearError } = save;
  return {
    form,
    open: (invoiceId = '') => {
      clearError();
      setForm(newPaymentForm(invoiceId));
    },
    close: () => setForm(null),
    submit: async (next: PaymentForm) => {
      if ((await save.run(next)).success) setForm(null);
    },
    busy: save.pending,
    failure: save.error,
  };
}
