// The cashier-transactions report: the till entries of the chosen range and
// their figures. Amounts count by magnitude, the type giving the direction, so
// a refund stored with either sign lowers the net. Each entry is converted
// into the reporting currency before any adding: the till takes several.
import type { FinanceRecord, Period } from '../records';
import { signedAmount, type ConvertedAmount } from '../schools/schoolPayments';
import { text } from '../../../ui/format/recordText';

export interface NamedSum {
  name: string;
  amount: number;
}

export interface CashierFigures {
  sales: number;
  refunds: number;
  net: number;
  count: number;
  cashiers: number;
  byPaymentType: NamedSum[];
  byAccountCategory: NamedSum[];
}

const inflow = new Set(['sale', 'deposit']);
const outflow = new Set(['refund', 'withdrawal']);

/** The entries whose `createdAt` lies in the period; one without a readable date stays. */
export function transactionsInPeriod(transactions: readonly FinanceRecord[], period: Period | null): FinanceRecord[] {
  if (!period) return [...transactions];
  return transactions.filter((transaction) => {
    const time = new Date(text(transaction.createdAt)).getTime();
    return Number.isNaN(time) || (time >= period.start.getTime() && time <= period.end.getTime());
  });
}

function sumsBy(transactions: readonly FinanceRecord[], key: (t: FinanceRecord) => string, signed: (t: FinanceRecord) => number): NamedSum[] {
  const sums = new Map<string, number>();
  for (const transaction of transactions) sums.set(key(transaction), (sums.get(key(transaction)) ?? 0) + signed(transaction));
  return [...sums.entries()].map(([name, amount]) => ({ name, amount })).sort((a, b) => b.amount - a.amount);
}

/** `reported` gives an entry's amount in the reporting currency. */
export function cashierFigures(transactions: readonly FinanceRecord[], reported: ConvertedAmount): CashierFigures {
  let sales = 0;
  let refunds = 0;
  const cashiers = new Set<string>();
  for (const transaction of transactions) {
    const type = text(transaction.type);
    const magnitude = Math.abs(reported(transaction));
    if (inflow.has(type)) sales += magnitude;
    if (outflow.has(type)) refunds += magnitude;
    cashiers.add(text(transaction.cashierId) || 'unknown');
  }
  const signed = (transaction: FinanceRecord) => signedAmount(transaction, reported);
  return {
    sales, refunds, net: sales - refunds, count: transactions.length, cashiers: cashiers.size,
    byPaymentType: sumsBy(transactions, (t) => text(t.paymentType) || 'Other', signed),
    byAccountCategory: sumsBy(transactions, (t) => text(t.accountCategory) || 'Other', signed),
  };
}
