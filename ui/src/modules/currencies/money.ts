// Conversion over the USD-based rate table (units per US dollar) and money text.
// Negative amounts keep their minus sign: a refund must not read as a charge.
import type { CurrencyRecord } from './api';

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
