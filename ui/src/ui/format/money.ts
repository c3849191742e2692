// Money as display text in US dollars: the one format of every view that
// shows dollars by rule (the school dashboard, asset costs, the ledger, the
// Ops and GL nets, payroll in dollars); amounts in a school's own currency go
// through the currency rules instead. A negative amount keeps its minus
// sign: showing only the magnitude would present a refund or an overspend as
// a charge.
import { finiteOr0, typedNumber } from './numbers';

const usd = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', minimumFractionDigits: 2, maximumFractionDigits: 2 });

/**
 * An amount from a record or a form field: a finite number as it is, a text
 * that is wholly a number ("12.50") as that number, anything else 0 ("12abc",
 * an empty field, null); never -0.
 */
export function moneyValue(value: unknown): number {
  const number = typeof value === 'string' ? (typedNumber(value) ?? 0) : finiteOr0(value);
  return Object.is(number, -0) ? 0 : number;
}

// What a dollar text shows: a text from its leading decimal number ("12.3abc"
// shows $12.30), any other value converted as a number, 0 when that is not
// finite.
function shownAmount(value: unknown): number {
  if (value === null || value === undefined) return 0;
  return moneyValue(typeof value === 'string' ? Number.parseFloat(value) : Number(value));
}

export function formatUsd(value: unknown): string {
  return usd.format(shownAmount(value));
}
