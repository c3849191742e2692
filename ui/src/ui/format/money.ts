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

/** Dollar text of an amount read as `moneyValue` reads it, so what a view shows is what it adds up. */
export function formatUsd(value: unknown): string {
  return usd.format(moneyValue(value));
}

/** An amount to the nearest cent, as the program stores a converted figure. */
export const centsRounded = (amount: number): number => Math.round(amount * 100) / 100;
