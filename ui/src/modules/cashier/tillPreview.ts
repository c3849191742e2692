// What the till shows before it records a payment: the term balance as a
// refund leaves it, the rate a payment in another currency is taken at, and
// why the record button is off. Pure.
import type { Row } from '../../api/answers';
import { centsRounded, moneyValue } from '../../ui/format/money';
import { convertAmount } from '../currencies/money';

/**
 * The term balance after handing back `refund` (in the school's currency):
 * it comes off the credit held first, then off what was paid this term, as
 * the till settles it. `refundBeyondHeld` is what passes both.
 */
export function termAfterRefund(balance: Row, refund: number): Row & { refundBeyondHeld: number } {
  const credit = Math.max(0, moneyValue(balance.credit));
  const fromCredit = Math.min(credit, refund);
  const paidBefore = Math.max(0, moneyValue(balance.paidThisTerm));
  const fromPaid = refund - fromCredit;
  const paid = Math.max(0, paidBefore - fromPaid);
  const fees = moneyValue(balance.feesPerTerm);
  return {
    ...balance,
    credit: credit - fromCredit,
    paidThisTerm: paid,
    remainingBalance: Math.max(0, fees - paid),
    percentPaid: fees > 0 ? Math.min(100, Math.round((paid / fees) * 100)) : 0,
    refundBeyondHeld: centsRounded(Math.max(0, fromPaid - paidBefore)),
  };
}

export interface RateQuote {
  /** Units of the paid currency one unit of the school's buys. */
  rate: number;
  /** The amount in the school's currency, to the cent, as the receipt prints it. */
  converted: number;
}

const usableRate = (rates: Record<string, number>, code: string) => code.toUpperCase() === 'USD' || rates[code.toUpperCase()] > 0;

/**
 * The rate and figure a payment of `amount` in `paid` is taken at in the
 * school's currency; null when either currency has no usable rate, which the
 * till refuses rather than count one as the other.
 */
export function rateQuote(amount: number, paid: string, school: string, rates: Record<string, number>): RateQuote | null {
  if (!usableRate(rates, paid) || !usableRate(rates, school)) return null;
  return { rate: convertAmount(1, school, paid, rates), converted: centsRounded(convertAmount(amount, paid, school, rates)) };
}

/** A rate as the till shows it: up to four decimals, no trailing zeros. */
export const rateText = (rate: number) => rate.toLocaleString('en-US', { maximumFractionDigits: 4 });

export interface TillState {
  category: boolean;
  type: boolean;
  amount: number;
  school: boolean;
  student: boolean;
  /** The school's currency is known (a school fee is counted in it). */
  schoolCurrency: boolean;
  /** The paid currency has a usable rate against the school's. */
  rate: boolean;
  paidIn: string;
  /** The student's balance read: its failure's text, or whether it is still on its way. */
  balanceFailure: string | null;
  balancePending: boolean;
  /** An extra the cashier has to confirm and has not. */
  unconfirmed: boolean;
}

/** Why the record button is off, in the cashier's words; null when it is on. */
export function whyNotReady(state: TillState): string | null {
  if (!state.category) return 'Pick a method at the top first.';
  if (!state.type) return 'Pick a fee or expense category.';
  if (!(state.amount > 0)) return 'Type an amount above 0.';
  if (state.school && !state.student) return 'Pick the student the fee is for.';
  if (!state.rate) return `No exchange rate for ${state.paidIn} is set, so the payment cannot be taken in it.`;
  // The missing school currency gives its own failure text above the form.
  if (state.school && !state.schoolCurrency) return "The school's currency is not known yet.";
  if (state.school && state.balanceFailure) return `The student's term balance could not be read: ${state.balanceFailure}`;
  if (state.school && state.balancePending) return "Reading the student's term balance…";
  if (state.unconfirmed) return 'Confirm the extra above first.';
  return null;
}
