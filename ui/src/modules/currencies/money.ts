// Conversion over the USD-based rate table (units per US dollar) and money text.
// Negative amounts keep their minus sign: a refund must not read as a charge.
import { moneyValue } from '../../ui/format/money';
import type { CurrencyRecord } from './api';
import type { Row } from '../../api/answers';

export const builtInCurrencies: CurrencyRecord[] = [
  { code: 'USD', symbol: '$', name: 'US Dollar', decimals: 2 },
  { code: 'EUR', symbol: '€', name: 'Euro', decimals: 2 },
  { code: 'GBP', symbol: '£', name: 'British Pound', decimals: 2 },
  { code: 'ZAR', symbol: 'R', name: 'South African Rand', decimals: 2 },
];

export function convertAmount(amount: number, from: string, to: string, rates: Record<string, number>): number {
  const source = from.toUpperCase();
  const target = to.toUpperCase();
  if (source === target) return amount;
  const fromRate = rates[source];
  const toRate = rates[target];
  if (!(fromRate > 0) || !(toRate > 0)) return amount;
  let value = amount;
  if (source !== 'USD') value /= fromRate;
  if (target !== 'USD') value *= toRate;
  return value;
}

/** A record's own currency: a missing or empty one is US dollars. */
export function recordCurrency(record: { currency?: unknown }): string {
  return typeof record.currency === 'string' && record.currency.trim() ? record.currency.trim().toUpperCase() : 'USD';
}

/**
 * A record's amount in the reporting currency, as the native reports count it:
 * the record's own `exchangeRateToUsd` (US dollars per unit) wins over the rate
 * table's. Unlike `convertAmount`, a missing rate skips only its own step, so a
 * record and the reports never disagree on a figure.
 */
export function recordAmountIn(
  record: { currency?: unknown; exchangeRateToUsd?: unknown } & Row,
  amountKey: string, reporting: string, rates: Record<string, number>,
): number {
  return recordFigureIn(moneyValue(record[amountKey]), record, reporting, rates);
}

/**
 * A figure of the record (in the record's currency) in the reporting currency,
 * by the same rule as `recordAmountIn`: for a figure the page derives from
 * several members, such as a payroll record's net.
 */
export function recordFigureIn(
  amount: number, record: { currency?: unknown; exchangeRateToUsd?: unknown } & Row,
  reporting: string, rates: Record<string, number>,
): number {
  const source = recordCurrency(record);
  const target = reporting.toUpperCase();
  if (source === target) return amount;
  let value = amount;
  if (source !== 'USD') {
    const ownRate = record.exchangeRateToUsd;
    const tableRate = rates[source];
    if (typeof ownRate === 'number' && Number.isFinite(ownRate)) value *= ownRate;
    else if (tableRate > 0) value /= tableRate;
  }
  const targetRate = rates[target];
  if (target !== 'USD' && targetRate > 0) value *= targetRate;
  return value;
}

/**
 * How a record's figure counts in a total: as stored, or first converted into
 * the total's one currency (by `recordFigureIn`), so no total adds two currencies.
 */
export type CountedFigure = (record: Row, figure: number) => number;
export const countedAsStored: CountedFigure = (_record, figure) => figure;

/** The records' amounts added in the reporting currency, each converted first. */
export function sumAmountsIn(
  records: readonly Row[], amountKey: string, reporting: string, rates: Record<string, number>,
): number {
  return records.reduce((sum, record) => sum + recordAmountIn(record, amountKey, reporting, rates), 0);
}

/**
 * Any number or numeric text as money in `currency`. It keeps its sign: a
 * period of refunds shows as a negative amount.
 */
export function formatMoneyValue(value: unknown, currency = 'USD', currencies: CurrencyRecord[] = builtInCurrencies): string {
  return formatCurrencyAmount(moneyValue(value), currency, currencies);
}

export function formatCurrencyAmount(amount: number, code: string, currencies: CurrencyRecord[]): string {
  const value = Number.isFinite(amount) ? amount : 0;
  try {
    return new Intl.NumberFormat('en-US', { style: 'currency', currency: code.toUpperCase(), minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(value);
  } catch {
    const symbol = currencies.find((c) => c.code.toUpperCase() === code.toUpperCase())?.symbol ?? code;
    const text = Math.abs(value).toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    return `${value < 0 ? '-' : ''}${symbol}${text}`;
  }
}
