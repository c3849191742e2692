// The organisation's school payments at the cash office, dated and typed, each
// amount in the school's currency; `failed` while they could not be read.
import { useMemo } from 'react';
import { readFailed, useCommand, type CommandLoadOptions } from '../../../ui/data/useCommand';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { recordAmountIn } from '../../currencies/money';
import { loadCashierTransactions } from '../records';
import { schoolPaymentsOf } from './schoolPayments';

export function useSchoolPayments(orgId: string, options: CommandLoadOptions = {}) {
  const transactions = useCommand(() => loadCashierTransactions(orgId), [orgId], options);
  const { rates, defaultCurrency } = useCurrency();
  // Each payment at its own recorded rate, as the native figures count it.
  const payments = useMemo(
    () => schoolPaymentsOf(transactions.data ?? [], new Date(), (transaction) => recordAmountIn(transaction, 'amount', defaultCurrency, rates), defaultCurrency),
    [transactions.data, rates, defaultCurrency],
  );
  return { payments, loading: transactions.loading, failed: readFailed(transactions), error: transactions.error, reload: transactions.reload };
}
