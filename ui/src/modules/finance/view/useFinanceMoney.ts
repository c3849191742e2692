// Money on the finance views: any number or numeric text, in the reporting
// currency unless another is named. A negative amount keeps its sign, so a
// loss or a refund never reads as income.
import { useCallback } from 'react';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { formatCurrencyAmount } from '../../currencies/money';
import { moneyValue } from '../../../ui/format/money';

export function useFinanceMoney(): (value: unknown, currency?: string) => string {
  const { reportingCurrency, currencies } = useCurrency();
  return useCallback(
    (value: unknown, currency?: string) => formatCurrencyAmount(moneyValue(value), currency || reportingCurrency, currencies),
    [reportingCurrency, currencies],
  );
}
