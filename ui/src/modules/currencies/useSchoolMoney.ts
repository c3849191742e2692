// Money kept in the school's own currency (the organisation's default one):
// the fee types, the fee invoices, scholarships, the term balances and the
// till's payments once converted for the school. Any number or numeric text;
// a negative amount keeps its sign.
import { useCallback } from 'react';
import { moneyValue } from '../../ui/format/money';
import { useCurrency } from './CurrencyProvider';

export function useSchoolMoney(): (value: unknown) => string {
  const { formatMoney } = useCurrency();
  return useCallback((value: unknown) => formatMoney(moneyValue(value)), [formatMoney]);
}
