// Money on the payroll pages. Payroll is run in US dollars, but a record may be
// kept in another currency: its own figures show in that currency, and it
// counts in a total only once converted into dollars at its own rate (else the
// table's), so no total adds two currencies.
import { useMemo } from 'react';
import { useCurrency } from '../../currencies/CurrencyProvider';
import { formatCurrencyAmount, recordCurrency, recordFigureIn, type CountedFigure } from '../../currencies/money';
import type { PayrollRow } from '../payrollFigures';

export interface PayrollMoney {
  /** A figure of the record, in the record's own currency. */
  own: (record: PayrollRow, figure: number) => string;
  /** A record's figure as it counts in the pages' dollar totals. */
  inUsd: CountedFigure;
}

export function usePayrollMoney(): PayrollMoney {
  const { rates, currencies } = useCurrency();
  return useMemo(() => ({
    own: (record, figure) => formatCurrencyAmount(figure, recordCurrency({ currency: record.currency }), currencies),
    inUsd: (record, figure) => recordFigureIn(figure, record, 'USD', rates),
  }), [rates, currencies]);
}
