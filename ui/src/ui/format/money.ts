// Money as display text in US dollars: the one format of every view that
// shows dollars by rule (the school dashboard, asset costs, the ledger, the
// Ops and GL nets, payroll in dollars); amounts in a school's own currency go
// through the currency rules instead. A negative amount keeps its minus
// sign: showing only the magnitude would present a refund or an overspend as
// a charge.
import { finiteOr0, typedNumber, typedNumberIn, type NumberBounds } from './numbers';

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

/** The largest amount the program keeps to the cent (2^53 cents): a larger one it refuses. */
export const LARGEST_AMOUNT = 90071992547409.91;

/** The bounds of every amount typed into a form: from 0 up to LARGEST_AMOUNT, in whole cents. */
// Written out: the nearest double prints its last cent as .90.
export const AMOUNT_BOUNDS: NumberBounds = { min: 0, max: LARGEST_AMOUNT, maxText: '90,071,992,547,409.91', cents: true };

/** The bounds of a balance typed into a form (it may be below 0): whole cents. */
export const BALANCE_BOUNDS: NumberBounds = { cents: true };

export type TypedAmount = { amount: number; error?: undefined } | { amount?: undefined; error: string };

/**
 * An amount typed into `field`: a number read whole within AMOUNT_BOUNDS, or
 * the text saying why it is refused. An empty field, a text, an overflow
 * ("1e400") or a figure past the limit is never read as 0.
 */
export function typedAmount(field: string, typed: string | number): TypedAmount {
  const read = typedNumberIn(field, typed, AMOUNT_BOUNDS);
  return read.error === undefined ? { amount: read.number } : { error: read.error };
}
