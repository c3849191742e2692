// The pages' numbers, one rule each: a figure read from an answer, and a
// number typed into a form field. Amounts of money read by `moneyValue`
// (money.ts), which is built on the same reading of a text.

/** A figure, count or amount from an answer: a finite number as it is, else 0 (a text, null, NaN, absent). */
export const finiteOr0 = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/**
 * A form field's number: the number it holds, or its typed text trimmed and
 * read whole as a decimal number, so "12abc", an empty field and "1e999" are
 * no number (null).
 */
export function typedNumber(typed: string | number): number | null {
  if (typeof typed === 'number') return Number.isFinite(typed) ? typed : null;
  const trimmed = typed.trim();
  if (trimmed === '') return null;
  const number = Number(trimmed);
  return Number.isFinite(number) ? number : null;
}

/** A typed number whose empty field or 0 stands for `fallback` (a capacity, a period, a timeout). */
export function typedNumberOr(typed: string | number, fallback: number): number {
  const number = typedNumber(typed);
  return number === null || number === 0 ? fallback : number;
}
