// What the till shows before it records a payment: how far a refund passes
// what the student holds, the rate a payment in another currency is taken at, and
// why the record button is off. Pure.
import type { Row } from '../../api/answers';
import type { HandedBack } from '../receipt/FeeStatementLines';
import { centsRounded, moneyValue } from '../../ui/format/money';
import { convertAmount } from '../currencies/money';

/**
 * How far a refund of `refund` (in the school's currency) passes what the
 * student holds as credit and paid this term, by the balance before it: the
 * extra the cashier confirms before handing it back.
 */
export function refundBeyondHeld(balance: Row, refund: number): number {
  const held = Math.max(0, moneyValue(balance.credit)) + Math.max(0, moneyValue(balance.paidThisTerm));
  return centsRounded(Math.max(0, refund - held));
}

/**
 * The warning of money handed back beyond what was held: what is beyond is
 * owed in the term it is handed back in. The credit is named only when the
 * student holds some.
 */
export function refundBeyondText(handedBack: HandedBack, student: string, termLabel: string, extra: string, holdsCredit: boolean): string {
  const held = holdsCredit ? ` and the credit ${student} holds` : '';
  return `This ${handedBack.toLowerCase()} is ${extra} more than ${student} paid for ${termLabel}${held}: ${student} will owe that ${extra} in ${termLabel}, the term it is handed back in.`;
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
