// The finance calls through the generated functions. Writes are checked
// here; the /finance views check the lists and figures they read
// in records.ts, where each has its own reader.
import { envelopeOf, readDocument, type Reader, type Row } from '../../api/answers';
import { deleteAdapter } from '../../api/call';
import {
  financeCreateBudget, financeCreateExpense, financeCreateInvoice, financeCreatePayment,
  financeDeleteBudget, financeDeleteExpense, financeGetBudgetsByOrg,
  financeGetBudgetVariance, financeGetCashierTransactionsFiltered,
  financeGetExpensesByOrg, financeGetFinanceMonthlyTrends,
  financeGetFinancialSummary, financeGetInvoicesByOrg, financeGetPaymentsByOrg,
  financeUpdateBudget, financeUpdateBudgetStatus, financeUpdateExpense, financeUpdateInvoice,
  type JsonObject, type StoredDocument,
} from '../../api/commands.generated';

// The pages' payloads are plain JSON records; a member left undefined drops out when sent.
const asJson = (value: Row) => value as JsonObject;
const orgOf = (orgId?: string | null) => orgId ?? null;

const readStored: Reader<StoredDocument> = (value) => readDocument<StoredDocument>(value);
const stored = (answer: Promise<unknown>) => envelopeOf(answer, readStored);

/** A date value becomes ISO text; any other value is left out of the record. */
function financeDate(value: unknown): string | undefined {
  return value instanceof Date && !Number.isNaN(value.getTime()) ? value.toISOString() : undefined;
}

/** A date range of the finance commands: only date values travel, as ISO text. */
export function financeRange(startDate?: unknown, endDate?: unknown): JsonObject {
  const range: JsonObject = {};
  const start = financeDate(startDate);
  const end = financeDate(endDate);
  if (start !== undefined) range.startDate = start;
  if (end !== undefined) range.endDate = end;
  return range;
}

export const getFinanceInvoices = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  financeGetInvoicesByOrg({ orgId: orgOf(orgId), range: financeRange(startDate, endDate) });
export const createFinanceInvoice = (data: Row) => stored(financeCreateInvoice({ data: asJson(data) }));
export const updateFinanceInvoice = (invoiceId: string, data: Row) => stored(financeUpdateInvoice({ invoiceId, data: asJson(data) }));
export const getFinancePayments = (orgId?: string | null) => financeGetPaymentsByOrg({ orgId: orgOf(orgId) });
export const createFinancePayment = (data: Row) => stored(financeCreatePayment({ data: asJson(data) }));
export const getExpenses = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  financeGetExpensesByOrg({ orgId: orgOf(orgId), range: financeRange(startDate, endDate) });
export const createExpense = (data: Row) => stored(financeCreateExpense({ data: asJson(data) }));
export const updateExpense = (expenseId: string, data: Row) => stored(financeUpdateExpense({ expenseId, data: asJson(data) }));
export const deleteExpense = (expenseId: string) => deleteAdapter(financeDeleteExpense({ expenseId }), 'Failed to delete expense');
export const getBudgets = (orgId?: string | null) => financeGetBudgetsByOrg({ orgId: orgOf(orgId) });
export const createBudget = (data: Row) => stored(financeCreateBudget({ data: asJson(data) }));
export const updateBudget = (budgetId: string, data: Row) => stored(financeUpdateBudget({ budgetId, data: asJson(data) }));
export const updateBudgetStatus = (budgetId: string, status: string, approvedBy?: string | null) =>
  stored(financeUpdateBudgetStatus({ input: { budgetId, status, approvedBy: approvedBy ?? null } }));
export const getBudgetVariance = (orgId?: string | null) => financeGetBudgetVariance({ orgId: orgOf(orgId) });

/** A budget is reported deleted only when the answer's data says so. */
export const deleteBudget = (budgetId: string) => deleteAdapter(financeDeleteBudget({ budgetId }), 'Failed to delete budget');

export const getFinancialSummary = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  financeGetFinancialSummary({ input: { orgId: orgOf(orgId), ...financeRange(startDate, endDate) } });
export const getMonthlyTrends = (orgId?: string | null, months?: number | null) =>
  financeGetFinanceMonthlyTrends({ input: { orgId: orgOf(orgId), months: months ?? 6 } });

export interface CashierFilters {
  orgId?: string | null;
  cashierId?: string | null;
  startDate?: unknown;
  endDate?: unknown;
  limit?: number | null;
}

export const getCashierTransactionsFiltered = (filters?: CashierFilters | null) =>
  financeGetCashierTransactionsFiltered({
    filters: filters
      ? { orgId: orgOf(filters.orgId), cashierId: filters.cashierId ?? null, ...financeRange(filters.startDate, filters.endDate), limit: filters.limit ?? null }
      : null,
  });
