// The pages' numbers, one rule each: a figure read from an answer, a number
// typed into a form field, and that number judged against the field's
// bounds (the one rule of every form's number fields). Amounts of money read by `moneyValue`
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

/**
 * The bounds a number field holds its number to, both inclusive; `maxText`
 * writes `max` in the refusal; `whole` refuses a fraction (a count);
 * `positive` refuses 0 as well (an amount charged); `cents` refuses a
 * fraction of a cent (an amount of money).
 */
export interface NumberBounds { min?: number; max?: number; maxText?: string; whole?: boolean; positive?: boolean; cents?: boolean }

/**
 * Whether `amount` is a whole number of cents within the error of its double
 * (0.1 + 0.2 is 30 cents; 0.001 is none): the rule the program holds every
 * amount it is given to.
 */
export function isWholeCents(amount: number): boolean {
  const cents = amount * 100;
  return Math.abs(cents - Math.round(cents)) <= Math.max(1e-6, Math.abs(cents) * 1e-15);
}

/** What a money field says of an amount with a fraction of a cent: the program's own words. */
export const subCentRefusal = (field: string) => `${field} must be a whole number of cents`;

export type TypedIn = { number: number; error?: undefined } | { number?: undefined; error: string };

const boundText = (bound: number) => bound.toLocaleString('en-US', { maximumFractionDigits: 20 });

/** What a refused number field says: "<field> must be a number" (or "a whole number"), with its bounds. */
export function numberRefusal(field: string, { min, max, maxText, whole = false, positive = false }: NumberBounds = {}): string {
  const most = max === undefined ? '' : maxText ?? boundText(max);
  const kind = whole ? 'a whole number' : 'a number';
  if (positive) return `${field} must be ${kind} above 0${max === undefined ? '' : ` and at most ${most}`}`;
  if (min !== undefined && max !== undefined) return `${field} must be ${kind} from ${boundText(min)} to ${most}`;
  if (min !== undefined) return `${field} must be ${kind} of at least ${boundText(min)}`;
  if (max !== undefined) return `${field} must be ${kind} of at most ${most}`;
  return `${field} must be ${kind}`;
}

/**
 * A number typed into `field`, read by `typedNumber` and held to `bounds`, or
 * the text saying why it is refused: an empty field, a text or an overflow
 * ("1e400") is never read as 0 or as a default.
 */
export function typedNumberIn(field: string, typed: string | number, bounds: NumberBounds = {}): TypedIn {
  const number = typedNumber(typed);
  const { min, max, whole = false, positive = false } = bounds;
  if (number === null || (whole && !Number.isInteger(number)) || (positive && !(number > 0)) || (min !== undefined && number < min) || (max !== undefined && number > max)) {
    return { error: numberRefusal(field, bounds) };
  }
  if (bounds.cents && !isWholeCents(number)) return { error: subCentRefusal(field) };
  return { number: Object.is(number, -0) ? 0 : number };
}
