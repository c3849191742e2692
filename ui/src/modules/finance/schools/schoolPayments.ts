// How the schools views read cash-office transactions: which are school
// payments, of which fee type, with which signed amount and date, and which
// fall in the current fixed term.
import { moneyValue } from '../../../ui/format/money';
import type { FinanceRecord } from '../records';
import { text } from '../../../ui/format/recordText';

export type FeeType = 'tuition' | 'transport' | 'uniform' | 'other';

export const feeTypeLabels: Record<FeeType, string> = { tuition: 'Tuition', transport: 'Transport', uniform: 'Uniform', other: 'Other' };

const lower = (value: unknown) => text(value).toLowerCase();

export function feeTypeOf(transaction: FinanceRecord): FeeType {
  const id = lower(transaction.paymentTypeId);
  const name = lower(transaction.paymentType);
  if (id === 'tuition-fees' || name.includes('tuition')) return 'tuition';
  if (id === 'transport' || name.includes('transport')) return 'transport';
  if (id === 'uniform-fee' || name.includes('uniform')) return 'uniform';
  return 'other';
}

/** A transaction's stored amount in the currency the figures are kept in, as `recordAmountIn` counts it. */
export type ConvertedAmount = (transaction: FinanceRecord) => number;

/**
 * The magnitude of the amount in the school's currency: the amount the till
 * stored for it when it was paid in another currency, else the amount
 * converted with `convert` (none: the amount as stored). Refunds and
 * withdrawals count against.
 */
export function signedAmount(transaction: FinanceRecord, convert?: ConvertedAmount, schoolCurrency?: string): number {
  const stored = transaction.amountInSchoolCurrency;
  const magnitude = typeof stored === 'number' && schoolCurrency && text(transaction.schoolCurrency).toUpperCase() === schoolCurrency.toUpperCase()
    ? Math.abs(stored)
    : Math.abs(convert ? convert(transaction) : moneyValue(transaction.amount));
  const type = text(transaction.type);
  return type === 'refund' || type === 'withdrawal' ? -magnitude : magnitude;
}

const schoolPaymentTypeIds = new Set(['tuition-fees', 'transport', 'uniform-fee']);
const schoolPaymentWords = ['tuition', 'transport', 'uniform', 'school fee'];

export function isSchoolPayment(transaction: FinanceRecord): boolean {
  if (transaction.isSchoolPayment === true) return true;
  if (schoolPaymentTypeIds.has(lower(transaction.paymentTypeId))) return true;
  const name = lower(transaction.paymentType);
  return schoolPaymentWords.some((word) => name.includes(word));
}

/**
 * The transaction's date: `createdAt`, else `completedAt`, else `date`; none
 * at all is now. Numbers under 10^12 are seconds. A year outside 2000 to 2100
 * (a clock or import fault) is moved to this year. Null when the date does
 * not read: such a payment counts in every range.
 */
export function transactionDate(transaction: FinanceRecord, now: Date): Date | null {
  const raw = transaction.createdAt ?? transaction.completedAt ?? transaction.date;
  if (raw === undefined || raw === null) return new Date(now);
  let date: Date;
  if (typeof raw === 'number') date = new Date(raw < 1e12 ? raw * 1000 : raw);
  else if (typeof raw === 'string') date = new Date(raw);
  else return null;
  if (Number.isNaN(date.getTime())) return null;
  const year = date.getFullYear();
  if (year < 2000 || year > 2100) date.setFullYear(now.getFullYear());
  return date;
}

export interface SchoolTerm {
  id: string;
  key: 'T1' | 'T2' | 'T3';
  number: 1 | 2 | 3;
  label: string;
  start: Date;
  end: Date;
}

/** The fixed term holding the day: January–April, May–August, September–December. */
export function fixedTermOf(now: Date): SchoolTerm {
  const year = now.getFullYear();
  const number = (Math.floor(now.getMonth() / 4) + 1) as 1 | 2 | 3;
  const firstMonth = (number - 1) * 4;
  const key = `T${number}` as SchoolTerm['key'];
  return {
    id: `${year}-${key}`, key, number, label: `Term ${number}`,
    start: new Date(year, firstMonth, 1), end: new Date(year, firstMonth + 4, 0, 23, 59, 59, 999),
  };
}

export function inTerm(transaction: FinanceRecord, term: SchoolTerm, date: Date | null): boolean {
  const termId = text(transaction.schoolTermId);
  if (termId === term.id || termId.endsWith(`-${term.key}`)) return true;
  const label = lower(transaction.schoolTermLabel);
  if (label && (label.includes(term.key.toLowerCase()) || label.includes(`term ${term.number}`))) return true;
  return date !== null && date >= term.start && date <= term.end;
}

/** A school payment with what the views show of it. */
export interface SchoolPayment {
  transaction: FinanceRecord;
  feeType: FeeType;
  amount: number;
  /** Null when the date does not read. */
  date: Date | null;
}

/** The school payments among the transactions, newest first (undated ones last). */
export function schoolPaymentsOf(transactions: readonly FinanceRecord[], now: Date, convert?: ConvertedAmount, schoolCurrency?: string): SchoolPayment[] {
  return transactions
    .filter(isSchoolPayment)
    .map((transaction) => ({ transaction, feeType: feeTypeOf(transaction), amount: signedAmount(transaction, convert, schoolCurrency), date: transactionDate(transaction, now) }))
    .sort(newestFirst);
}

const timeOf = (payment: SchoolPayment) => payment.date?.getTime() ?? Number.NEGATIVE_INFINITY;

function newestFirst(a: SchoolPayment, b: SchoolPayment): number {
  const difference = timeOf(b) - timeOf(a);
  return Number.isNaN(difference) ? 0 : difference;
}

/** Whether a payment's date lies in the range; an unreadable date lies in every range. */
export const dateInRange = (date: Date | null, start: Date, end: Date) => date === null || (date >= start && date <= end);

export type FeeSums = Record<FeeType, number> & { total: number; count: number };

export function feeSums(payments: readonly SchoolPayment[]): FeeSums {
  const sums: FeeSums = { tuition: 0, transport: 0, uniform: 0, other: 0, total: 0, count: 0 };
  for (const payment of payments) {
    sums[payment.feeType] += payment.amount;
    sums.total += payment.amount;
    sums.count += 1;
  }
  return sums;
}
