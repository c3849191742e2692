// Money in the school's reporting currency, which the finance views and the
// report figures are shown in: any number or numeric text, in another
// currency only where one is named. A negative amount keeps its sign, so a
// loss or a refund never reads as income.
import { useCallback } from 'react';
import { useCurrency } from './CurrencyProvider';
import { formatMoneyValue } from './money';

export function useReportingMoney(): (value: unknown, currency?: string) => string {
  const { reportingCurrency, currencies } = useCurrency();
  return useCallback(
    (value: unknown, currency?: string) => formatMoneyValue(value, currency || reportingCurrency, currencies),
    [reportingCurrency, currencies],
  );
}
