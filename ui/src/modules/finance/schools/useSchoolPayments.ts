// The organisation's school payments at the cash office, dated and typed, each
// amount in the school's currency.
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { loadCashierTransactions } from '../records';
import { schoolPaymentsOf } from './schoolPayments';

export function useSchoolPayments(orgId: string) {
  const transactions = useCommand(() => loadCashierTransactions(orgId), [orgId]);
  const { convertForDisplay, defaultCurrency } = useCurrency();
  const payments = useMemo(
    () => schoolPaymentsOf(transactions.data ?? [], new Date(), (amount, from) => convertForDisplay(amount, from, defaultCurrency), defaultCurrency),
    [transactions.data, convertForDisplay, defaultCurrency],
  );
  return { payments, loading: transactions.loading, reload: transactions.reload };
}
