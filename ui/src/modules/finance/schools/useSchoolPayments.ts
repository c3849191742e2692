// The organisation's school payments at the cash office, dated and typed.
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { loadCashierTransactions } from '../records';
import { schoolPaymentsOf } from './schoolPayments';

export function useSchoolPayments(orgId: string) {
  const transactions = useCommand(() => loadCashierTransactions(orgId), [orgId]);
  const payments = useMemo(() => schoolPaymentsOf(transactions.data ?? [], new Date()), [transactions.data]);
  return { payments, loading: transactions.loading, reload: transactions.reload };
}
