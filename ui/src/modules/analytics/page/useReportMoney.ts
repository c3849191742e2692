// The report figures' money text: the figures come converted into the
// school's reporting currency, so they are shown in it.
import { useCallback } from 'react';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { formatMoney } from '../reportFigures';

export function useReportMoney(): (value: unknown) => string {
  const { reportingCurrency, currencies } = useCurrency();
  return useCallback((value: unknown) => formatMoney(value, reportingCurrency, currencies), [reportingCurrency, currencies]);
}
