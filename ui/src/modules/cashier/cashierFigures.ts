// What the cash office page computes from its transactions: the view's
// filter, the figures and breakdowns (every amount converted into the
// reporting currency before adding), the payment types' tests, the new
// payment's payload, the receipt and the CSV rows. Pure.
import type { ReceiptContent } from '../receipt/ReceiptView';
import type { HandedBack } from '../receipt/FeeStatementLines';
import { matchesSearch, text } from '../../ui/format/recordText';
import { finiteOr0 } from '../../ui/format/numbers';
import { centsRounded, moneyValue } from '../../ui/format/money';
import { defaultFinanceSettings } from '../financeSettings/api';
import type { Row } from '../../api/answers';

export type Transaction = Row & { _id?: string };
/** A transaction's amount in the reporting currency, at its own recorded rate first (`recordAmountIn`). */
export type Convert = (transaction: Transaction) => number;

export interface TillEntry { id: string; name: string; slug?: string; enabled?: boolean }

// The till's lists when its settings name none: the finance defaults.
export const builtInCategories: TillEntry[] = defaultFinanceSettings.accountCategories ?? [];
export const builtInPaymentTypes: TillEntry[] = defaultFinanceSettings.paymentTypes ?? [];

export const isMoneyOut = (type: unknown) => type === 'refund' || type === 'withdrawal';
/** What a till record of `type` hands back, named as its receipt is headed; none for money in. */
export const handedBackAs = (type: unknown): HandedBack | undefined => (type === 'refund' ? 'Refund' : type === 'withdrawal' ? 'Withdrawal' : undefined);
/** What the till says once a transaction is recorded: money handed back is named as such, never as a payment. */
export const recordedText = (recorded: unknown): string => {
  const handedBack = handedBackAs((recorded as Transaction | null)?.type);
  return handedBack ? `${handedBack} recorded` : 'Payment recorded successfully';
};
const currencyOf = (transaction: Transaction) => (typeof transaction.currency === 'string' ? transaction.currency : undefined);

/**
 * The currency a payment's school figures are kept in (its term fees and its
 * credit): the school's, stored beside a payment taken in another currency,
 * else the payment's own.
 */
export const feeCurrencyOf = (transaction: Transaction) => text(transaction.schoolCurrency) || currencyOf(transaction) || 'USD';

/**
 * How far a payment (`counted`, in the school's currency) passes all the
 * student owes, the term's fee and the arrears alike, read from the balance
 * before it and the balance with it counted in: the extra that stays as the
 * student's credit and the part of the payment that pays what is owed; null
 * when the payment does not pass it. A student charged nothing this term (a
 * graduate, a leaver) is asked the same.
 */
export function overpaymentOf(before: Row | undefined, after: Row | undefined, counted: number): { extra: number; owed: number } | null {
  if (!before || !after || !(counted > 0)) return null;
  const extra = Math.min(counted, centsRounded(moneyValue(after.credit) - moneyValue(before.credit)));
  return extra > 0.005 ? { extra, owed: centsRounded(Math.max(0, counted - extra)) } : null;
}

/** The enabled entries of a settings list, or the built-in ones when it holds none. */
export function enabledEntries(value: unknown, fallback: TillEntry[]): TillEntry[] {
  if (!Array.isArray(value)) return fallback;
  const entries = value.filter((entry): entry is TillEntry => !!entry && typeof entry.id === 'string' && typeof entry.name === 'string' && entry.enabled !== false);
  return entries.length > 0 ? entries : fallback;
}

export function isSchoolType(type: TillEntry): boolean {
  if (['tuition-fees', 'transport', 'uniform-fee'].includes(type.id)) return true;
  return /\b(tuition|transport|uniform|school\s*fees?|enrolment|enrollment)\b/i.test(type.name);
}

export function isFeeCountingType(type: TillEntry): boolean {
  const id = type.id.toLowerCase();
  const name = type.name.toLowerCase();
  if (id === 'transport' || id === 'uniform-fee' || name.includes('transport') || name.includes('uniform')) return false;
  return id === 'tuition-fees' || name.includes('tuition') || isSchoolType(type);
}

/** School and general lists; each falls back to the built-in types of its kind. */
export function splitPaymentTypes(types: TillEntry[]) {
  const school = types.filter(isSchoolType);
  const general = types.filter((type) => !isSchoolType(type));
  return {
    school: school.length > 0 ? school : builtInPaymentTypes.filter(isSchoolType),
    general: general.length > 0 ? general : builtInPaymentTypes.filter((type) => !isSchoolType(type)),
  };
}

export interface ViewFilter { search: string; type: string; categoryId: string; paymentTypeId: string; from: string; to: string }

export function inView(transaction: Transaction, filter: ViewFilter): boolean {
  if (filter.from || filter.to) {
    const created = new Date(text(transaction.createdAt));
    if (!Number.isNaN(created.getTime())) {
      if (filter.from && created < new Date(`${filter.from}T00:00:00`)) return false;
      if (filter.to && created > new Date(`${filter.to}T23:59:59.999`)) return false;
    }
  }
  if (filter.categoryId !== 'all' && transaction.accountCategoryId !== filter.categoryId) return false;
  if (filter.paymentTypeId !== 'all' && transaction.paymentTypeId !== filter.paymentTypeId) return false;
  if (filter.type !== 'all' && transaction.type !== filter.type) return false;
  return matchesSearch(filter.search, [transaction.description, transaction.reference]);
}

/** Money in and out of the view, each amount in the reporting currency. */
export function tillFigures(view: readonly Transaction[], convert: Convert) {
  let moneyIn = 0;
  let moneyOut = 0;
  for (const transaction of view) {
    const amount = convert(transaction);
    if (transaction.type === 'sale' || transaction.type === 'deposit') moneyIn += amount;
    else moneyOut += amount;
  }
  return { moneyIn, moneyOut, net: Math.max(moneyIn - moneyOut, 0), average: view.length === 0 ? 0 : (moneyIn - moneyOut) / view.length, count: view.length };
}

/** The five entries of the largest magnitude, each a signed sum in the reporting currency. */
export function breakdown(view: readonly Transaction[], key: 'accountCategory' | 'paymentType', convert: Convert) {
  const sums = new Map<string, number>();
  for (const transaction of view) {
    const name = text(transaction[key]) || 'Other';
    const amount = Math.abs(convert(transaction));
    sums.set(name, (sums.get(name) ?? 0) + (isMoneyOut(transaction.type) ? -amount : amount));
  }
  return [...sums].map(([name, value]) => ({ name, value })).sort((a, b) => Math.abs(b.value) - Math.abs(a.value)).slice(0, 5);
}

const typeLabels: Record<string, string> = { sale: 'Sale', refund: 'Refund', deposit: 'Deposit', withdrawal: 'Withdrawal' };
export const typeLabel = (type: unknown) => (typeof type === 'string' && type ? typeLabels[type] ?? type : 'Payment');

export interface TermFigures { schoolTermLabel?: string; termFeesTotal: number; termFeesPaid: number; termFeesRemaining: number }

/** What a payment in another currency than the school's was worth in the school's currency, as stored with it. */
export function schoolAmountOf(transaction: Transaction): { amount: number; currency: string } | null {
  const amount = transaction.amountInSchoolCurrency;
  const currency = text(transaction.schoolCurrency);
  return typeof amount === 'number' && Number.isFinite(amount) && currency ? { amount, currency } : null;
}

/**
 * Older receipts stored the paid figure before this payment: show it counted.
 * A payment that left a credit carries the figures as its settlement left them.
 */
export function receiptTermFigures(transaction: Transaction, feeCounting: boolean): TermFigures | null {
  const total = typeof transaction.termFeesTotal === 'number' ? transaction.termFeesTotal : 0;
  if (transaction.isSchoolPayment !== true || !transaction.studentId || !feeCounting || !(total > 0)) return null;
  const paid = typeof transaction.termFeesPaid === 'number' ? transaction.termFeesPaid : 0;
  const remaining = typeof transaction.termFeesRemaining === 'number' ? transaction.termFeesRemaining : 0;
  // The term figures are in the school's currency, and so must be the payment compared with them.
  const amount = schoolAmountOf(transaction)?.amount ?? Math.abs(finiteOr0(transaction.amount));
  const label = text(transaction.schoolTermLabel) || undefined;
  const settled = transaction.feeCredit !== undefined;
  if (amount > 0 && !settled && !isMoneyOut(transaction.type) && Math.abs(paid + remaining - total) < 0.02 && paid < amount - 0.02) {
    return { schoolTermLabel: label, termFeesTotal: total, termFeesPaid: paid + amount, termFeesRemaining: Math.max(0, total - (paid + amount)) };
  }
  return { schoolTermLabel: label, termFeesTotal: total, termFeesPaid: paid, termFeesRemaining: remaining };
}

/** The receipt of a transaction; its amounts stay in the transaction's own currency, the term figures in the school's. */
export function receiptOf(transaction: Transaction, term: TermFigures | null, now = Date.now()): ReceiptContent & { currency: string } {
  const amount = Math.abs(finiteOr0(transaction.amount));
  const id = text(transaction.reference).trim() || (transaction._id ? `CASH-${transaction._id.slice(-8).toUpperCase()}` : `CASH-${now}`);
  // A typed description names the item; the student stays on the receipt
  // either way, since a parent needs it to show what was paid for whom.
  const student = transaction.isSchoolPayment === true && text(transaction.studentName)
    ? `${text(transaction.studentName)}${text(transaction.studentNumber) ? ` (${text(transaction.studentNumber)})` : ''}${text(transaction.className) ? ` · ${text(transaction.className)}` : ''}`
    : '';
  const name = text(transaction.description).trim()
    || [text(transaction.paymentType), typeLabel(transaction.type), text(transaction.accountCategory)].filter(Boolean).join(' · ');
  const method = transaction.paymentMethod === 'paynow' ? 'paynow'
    : transaction.paymentMethod === 'bank_transfer' || transaction.accountCategoryId === 'bank' ? 'bank'
      : transaction.paymentMethod === 'card' ? 'card' : 'cash';
  const termCurrency = feeCurrencyOf(transaction);
  const credit = moneyValue(transaction.feeCredit);
  const percent = term ? Math.min(100, Math.round((term.termFeesPaid / term.termFeesTotal) * 100)) : 0;
  return {
    receiptId: id,
    date: new Date(text(transaction.createdAt) || now),
    cashierName: text(transaction.cashierName).trim() || undefined,
    lines: [{ name, quantity: 1, total: amount }],
    subtotal: amount,
    tax: 0,
    total: amount,
    paymentMethod: method,
    paidAmount: isMoneyOut(transaction.type) ? undefined : amount,
    handedBack: handedBackAs(transaction.type),
    student: student || undefined,
    // The term's figures are kept in the fee's own currency.
    feeStatement: term
      ? { termLabel: term.schoolTermLabel ?? 'Current term', paid: term.termFeesPaid, total: term.termFeesTotal, remaining: term.termFeesRemaining, percent, currency: termCurrency }
      : undefined,
    // What the payment left as the student's credit, or handed back of it.
    credit: Math.abs(credit) >= 0.005 ? { amount: credit, currency: termCurrency } : undefined,
    currency: currencyOf(transaction) ?? 'USD',
  };
}

export const csvHeaders = ['Date', 'Type', 'Category', 'Payment Type', 'Description', 'Reference', 'Amount'];
export function csvRows(view: readonly Transaction[]): unknown[][] {
  return view.map((transaction) => {
    const created = new Date(text(transaction.createdAt));
    return [
      Number.isNaN(created.getTime()) ? '' : created.toISOString(), text(transaction.type), text(transaction.accountCategory), text(transaction.paymentType),
      text(transaction.description), text(transaction.reference), finiteOr0(transaction.amount),
    ];
  });
}

/** The page's name for the user: first name, first word of the full name, e-mail's local part, else "Cashier". */
export function cashierGreetingName(user: { firstName?: unknown; fullName?: unknown; email?: unknown } | null | undefined): string {
  const first = text(user?.firstName).trim();
  if (first) return first;
  const full = text(user?.fullName).trim().split(/\s+/)[0];
  if (full) return full;
  const local = text(user?.email).split('@')[0].trim();
  return local || 'Cashier';
}
