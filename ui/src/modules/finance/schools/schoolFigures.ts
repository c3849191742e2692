// The school dashboard's figures over the school payments: the chosen
// period's share, the monthly trend by fee type and the collection rate.
import { isRecord } from '../../../api/answers';
import { moneyValue } from '../../../ui/format/money';
import { dateInRange, fixedTermOf, inTerm, type SchoolPayment } from './schoolPayments';

export type SchoolPeriod = 'month' | 'term' | 'year';

export const schoolPeriods: readonly { id: SchoolPeriod; label: string; caption: string }[] = [
  { id: 'month', label: 'This month', caption: 'This month' },
  { id: 'term', label: 'This term', caption: 'Current term' },
  { id: 'year', label: 'This year', caption: 'This year' },
];

export function paymentsOfPeriod(payments: readonly SchoolPayment[], period: SchoolPeriod, now: Date): SchoolPayment[] {
  if (period === 'term') {
    const term = fixedTermOf(now);
    return payments.filter((payment) => inTerm(payment.transaction, term, payment.date));
  }
  const year = now.getFullYear();
  const start = period === 'month' ? new Date(year, now.getMonth(), 1) : new Date(year, 0, 1);
  const end = period === 'month' ? new Date(year, now.getMonth() + 1, 0, 23, 59, 59, 999) : new Date(year, 11, 31, 23, 59, 59, 999);
  return payments.filter((payment) => dateInRange(payment.date, start, end));
}

export interface MonthRow {
  month: string;
  tuition: number;
  transport: number;
  uniform: number;
}

const monthKey = (date: Date) => `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}`;

/** The six latest months that have school payments, oldest first, keyed YYYY-MM in local time. */
export function collectionsTrend(payments: readonly SchoolPayment[], months = 6): MonthRow[] {
  const rows = new Map<string, MonthRow>();
  for (const payment of payments) {
    if (!payment.date) continue;
    const key = monthKey(payment.date);
    const row = rows.get(key) ?? { month: key, tuition: 0, transport: 0, uniform: 0 };
    if (payment.feeType !== 'other') row[payment.feeType] += payment.amount;
    rows.set(key, row);
  }
  return [...rows.values()].sort((a, b) => a.month.localeCompare(b.month)).slice(-months);
}

/**
 * The term's fees paid over those billed, in whole percent, over the students
 * whose class carries a term fee; 0 when nothing is billed. A payment above
 * the fee counts only up to it, so one early payer cannot hide the others.
 */
export function collectionRate(studentsWithBalances: readonly unknown[]): number {
  let billed = 0;
  let paid = 0;
  for (const student of studentsWithBalances) {
    const balance = isRecord(student) ? student.feeBalance : undefined;
    if (!isRecord(balance) || balance.hasClassFees !== true) continue;
    const fee = moneyValue(balance.feesPerTerm);
    if (fee <= 0) continue;
    billed += fee;
    paid += Math.min(Math.max(0, moneyValue(balance.paidThisTerm)), fee);
  }
  return billed > 0 ? Math.round((paid / billed) * 100) : 0;
}

export const rateTone = (rate: number) => (rate >= 80 ? 'safe' : rate >= 50 ? 'warning' : 'danger');
