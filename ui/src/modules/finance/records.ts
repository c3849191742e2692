// The finance answers as the /finance views read them. Each load checks the
// shape where it enters the page: a summary whose figures are not numbers
// becomes a failure, not a row of NaN on the dashboard.
import { envelopeOf, isRecord, readListOf, readRecord, type Row, type Reader } from '../../api/answers';
import type { ApiResponse } from '../../api/envelope';
import { moneyValue } from '../../ui/format/money';
import {
  getBudgets, getBudgetVariance, getCashierTransactionsFiltered, getExpenses, getFinanceInvoices, getFinancePayments,
  getFinancialSummary, getMonthlyTrends,
} from './api';
import { getFinanceSettings, type FinanceSettings } from '../financeSettings/api';

export interface FinancialSummary {
  invoiceRevenue: number;
  posRevenue: number;
  cashierRevenue: number;
  cashierTransactions: number;
  posOrders: number;
  totalRevenue: number;
  totalExpenses: number;
  netIncome: number;
  accountsReceivable: number;
  accountsPayable: number;
  overdueInvoices: number;
  pendingExpenses: number;
  reportingCurrency: string;
}

export interface TrendRow {
  month: string;
  revenue: number;
  expenses: number;
}

/** A stored finance document (invoice, payment, expense, budget, till entry). */
export type FinanceRecord = Row;

const figureKeys = [
  'invoiceRevenue', 'posRevenue', 'cashierRevenue', 'cashierTransactions', 'posOrders', 'totalRevenue', 'totalExpenses',
  'netIncome', 'accountsReceivable', 'accountsPayable', 'overdueInvoices', 'pendingExpenses',
] as const;

// A figure the native side could not write as a finite number arrives as
// null; it shows as 0 like any other missing figure.
const isFigure = (value: unknown) => value === null || value === undefined || typeof value === 'number';

export const readSummary: Reader<FinancialSummary> = (value) => {
  if (!isRecord(value)) return null;
  const summary = { reportingCurrency: typeof value.reportingCurrency === 'string' ? value.reportingCurrency : 'USD' } as FinancialSummary;
  for (const key of figureKeys) {
    if (!isFigure(value[key])) return null;
    summary[key] = moneyValue(value[key]);
  }
  return summary;
};

const readTrendRow: Reader<TrendRow> = (value) =>
  isRecord(value) && typeof value.month === 'string' && isFigure(value.revenue) && isFigure(value.expenses)
    ? { month: value.month, revenue: moneyValue(value.revenue), expenses: moneyValue(value.expenses) }
    : null;

const readRecords = readListOf(readRecord);

export interface Period {
  start: Date;
  end: Date;
}

type Load<T> = Promise<ApiResponse<T>>;

export const loadSummary = (orgId: string, period?: Period): Load<FinancialSummary> =>
  envelopeOf(getFinancialSummary(orgId, period?.start, period?.end), readSummary);
export const loadTrends = (orgId: string, months = 6): Load<TrendRow[]> =>
  envelopeOf(getMonthlyTrends(orgId, months), readListOf(readTrendRow));
export const loadInvoices = (orgId: string, period?: Period): Load<FinanceRecord[]> =>
  envelopeOf(getFinanceInvoices(orgId, period?.start, period?.end), readRecords);
export const loadExpenses = (orgId: string, period?: Period): Load<FinanceRecord[]> =>
  envelopeOf(getExpenses(orgId, period?.start, period?.end), readRecords);
export const loadPayments = (orgId: string): Load<FinanceRecord[]> =>
  envelopeOf(getFinancePayments(orgId), readRecords);
export const loadBudgets = (orgId: string): Load<FinanceRecord[]> =>
  envelopeOf(getBudgets(orgId), readRecords);
export const loadBudgetVariance = (orgId: string): Load<FinanceRecord[]> =>
  envelopeOf(getBudgetVariance(orgId), readRecords);
export const loadCashierTransactions = (orgId: string, limit?: number): Load<FinanceRecord[]> =>
  envelopeOf(getCashierTransactionsFiltered(limit === undefined ? { orgId } : { orgId, limit }), readRecords);
export const loadSettings = (orgId: string): Load<FinanceSettings> =>
  getFinanceSettings(orgId);

/** The data of a settled load that succeeded, else undefined. */
export function settledData<T>(read: PromiseSettledResult<ApiResponse<T>>): T | undefined {
  return read.status === 'fulfilled' && read.value.success ? read.value.data : undefined;
}

