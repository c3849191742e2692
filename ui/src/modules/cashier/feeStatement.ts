// What a school-fee payment did to the student's account, as the till's
// preview and the receipt print it: the term's fee, the arrears of earlier
// terms, what the payment paid of each (or, a refund, what it handed back)
// and the balance it left. Read from the student's figures before and after
// the payment, so the lines add up: owed before − paid of the arrears − paid
// of the term = owed after, and the payment = both parts + what was kept as
// credit. Pure.
import type { Row } from '../../api/answers';
import type { HandedBack, PaymentFeeStatement } from '../receipt/FeeStatementLines';
import { handedBackAs } from './cashierFigures';
import { centsRounded, moneyValue } from '../../ui/format/money';

/** What the student owed at one moment, in the school's currency: all of it, and of it the earlier terms'. */
export interface OwedAt {
  owed: number;
  arrears: number;
}


const nonNegative = (value: number) => Math.max(0, centsRounded(value));

export function paymentFeeStatement(figures: {
  termLabel: string; termFee: number; before: OwedAt; after: OwedAt; creditChange: number; handedBack?: HandedBack; currency: string;
}): PaymentFeeStatement {
  const { before, after } = figures;
  const termOwedBefore = nonNegative(before.owed - before.arrears);
  const termOwedAfter = nonNegative(after.owed - after.arrears);
  return {
    termLabel: figures.termLabel,
    termFee: nonNegative(figures.termFee),
    termPaidBefore: nonNegative(figures.termFee - termOwedBefore),
    arrearsBefore: nonNegative(before.arrears),
    owedBefore: nonNegative(before.owed),
    toArrears: centsRounded(before.arrears - after.arrears),
    toTerm: centsRounded(termOwedBefore - termOwedAfter),
    toCredit: centsRounded(figures.creditChange),
    owedAfter: nonNegative(after.owed),
    handedBack: figures.handedBack,
    currency: figures.currency,
  };
}

/** A term balance as the program answers it (school_get_student_term_fee_balance_cmd), as what was owed then. */
export const owedIn = (balance: Row): OwedAt => ({ owed: moneyValue(balance.remainingBalance), arrears: moneyValue(balance.arrears) });

/**
 * The statement the till previews: from the student's balance before the
 * payment and the balance with it counted in (money handed back as such).
 */
export function previewStatement(before: Row, after: Row, handedBack: HandedBack | undefined, currency: string): PaymentFeeStatement {
  const statement = paymentFeeStatement({
    termLabel: typeof before.termLabel === 'string' ? before.termLabel : '',
    termFee: moneyValue(before.feesPerTerm),
    before: owedIn(before),
    after: owedIn(after),
    creditChange: moneyValue(after.credit) - moneyValue(before.credit),
    handedBack,
    currency,
  });
  return { ...statement, creditAfter: centsRounded(Math.max(0, moneyValue(after.credit))) };
}

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/**
 * The statement a stored school payment carries: the figures the till kept
 * before it (`feeOwedBefore`, `termArrearsBefore`) and as it left them
 * (`termFeesRemaining`, `termArrears`, `feeCredit`, and the credit held after
 * it, `feeCreditAfter`, 0 when absent); none on a payment stored without them.
 */
export function storedStatement(transaction: Row, currency: string): PaymentFeeStatement | null {
  const [feeOwedBefore, termArrearsBefore, termFeesRemaining, termArrears] = [
    transaction.feeOwedBefore, transaction.termArrearsBefore, transaction.termFeesRemaining, transaction.termArrears,
  ].filter(isNumber);
  // All four are numbers, or the last place is empty.
  if (termArrears === undefined) return null;
  const statement = paymentFeeStatement({
    termLabel: typeof transaction.schoolTermLabel === 'string' ? transaction.schoolTermLabel : '',
    termFee: moneyValue(transaction.termFeesTotal),
    before: { owed: feeOwedBefore, arrears: termArrearsBefore },
    after: { owed: termFeesRemaining, arrears: termArrears },
    creditChange: moneyValue(transaction.feeCredit),
    handedBack: handedBackAs(transaction.type),
    currency,
  });
  return { ...statement, creditAfter: centsRounded(Math.max(0, moneyValue(transaction.feeCreditAfter))) };
}
