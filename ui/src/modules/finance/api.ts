// The finance call functions the shell itself needs; the finance pages add theirs.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface AccountCategory {
  id: string;
  name: string;
  slug: string;
  enabled: boolean;
}

export interface PaymentType {
  id: string;
  name: string;
  enabled: boolean;
}

export interface FinanceSettings {
  defaultCurrency?: string;
  reportingCurrency?: string;
  accountCategories?: AccountCategory[];
  paymentTypes?: PaymentType[];
  [key: string]: unknown;
}

const category = (id: string, name: string): AccountCategory => ({ id, name, slug: id, enabled: true });
const paymentType = (id: string, name: string): PaymentType => ({ id, name, enabled: true });

/**
 * The pages' built-in finance defaults, the same as the native side's, used
 * when the settings cannot be read. No reporting currency: the default
 * currency stands for it until one is chosen.
 */
export const defaultFinanceSettings: FinanceSettings = {
  defaultCurrency: 'USD',
  accountCategories: [category('cash', 'Cash'), category('bank', 'Bank'), category('other', 'Other')],
  paymentTypes: [
    paymentType('tuition-fees', 'Tuition Fees'),
    paymentType('transport', 'Transport'),
    paymentType('uniform-fee', 'Uniform Fee'),
    paymentType('general-sale', 'General Sale'),
    paymentType('supplies', 'Supplies'),
    paymentType('services', 'Services'),
    paymentType('misc', 'Miscellaneous'),
  ],
};

export const getFinanceSettings = (orgId?: string | null) =>
  invokeCommand<ApiResponse<FinanceSettings>>('finance_get_finance_settings_cmd', { orgId: orgId ?? null });

/** A date value becomes ISO text; any other value is left out of the record. */
export function financeDate(value: unknown): string | undefined {
  return value instanceof Date && !Number.isNaN(value.getTime()) ? value.toISOString() : undefined;
}

type Json = Record<string, unknown>;
const call = (command: string, args: Json) => invokeCommand<ApiResponse, string>(command, args);
const orgOf = (orgId?: string | null) => orgId ?? null;

/** A date range of the finance commands: only date values travel, as ISO text. */
export function financeRange(startDate?: unknown, endDate?: unknown): Json {
  const range: Json = {};
  const start = financeDate(startDate);
  const end = financeDate(endDate);
  if (start !== undefined) range.startDate = start;
  if (end !== undefined) range.endDate = end;
  return range;
}

export const getFinanceInvoices = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  call('finance_get_invoices_by_org_cmd', { orgId: orgOf(orgId), range: financeRange(startDate, endDate) });
export const getFinanceInvoice = (invoiceId: string) => call('finance_get_invoice_cmd', { invoiceId });
export const createFinanceInvoice = (data: Json) => call('finance_create_invoice_cmd', { data });
export const updateFinanceInvoice = (invoiceId: string, data: Json) => call('finance_update_invoice_cmd', { invoiceId, data });
export const deleteFinanceInvoice = (invoiceId: string) => call('finance_delete_invoice_cmd', { invoiceId });
export const getFinancePayments = (orgId?: string | null) => call('finance_get_payments_by_org_cmd', { orgId: orgOf(orgId) });
export const getPaymentsByInvoice = (invoiceId: string) => call('finance_get_payments_by_invoice_cmd', { invoiceId });
export const createFinancePayment = (data: Json) => call('finance_create_payment_cmd', { data });
export const updateFinancePayment = (paymentId: string, data: Json) => call('finance_update_payment_cmd', { paymentId, data });
export const getExpenses = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  call('finance_get_expenses_by_org_cmd', { orgId: orgOf(orgId), range: financeRange(startDate, endDate) });
export const getExpensesByStatus = (orgId: string | null, status: string) => call('finance_get_expenses_by_status_cmd', { orgId, status });
export const createExpense = (data: Json) => call('finance_create_expense_cmd', { data });
export const updateExpense = (expenseId: string, data: Json) => call('finance_update_expense_cmd', { expenseId, data });
export const deleteExpense = (expenseId: string) => call('finance_delete_expense_cmd', { expenseId });
export const getBudgets = (orgId?: string | null) => call('finance_get_budgets_by_org_cmd', { orgId: orgOf(orgId) });
export const createBudget = (data: Json) => call('finance_create_budget_cmd', { data });
export const updateBudget = (budgetId: string, data: Json) => call('finance_update_budget_cmd', { budgetId, data });
export const updateBudgetStatus = (budgetId: string, status: string, approvedBy?: string | null) =>
  call('finance_update_budget_status_cmd', { input: { budgetId, status, approvedBy: approvedBy ?? null } });
export const getBudgetVariance = (orgId?: string | null) => call('finance_get_budget_variance_cmd', { orgId: orgOf(orgId) });
export const getBudgetAnalytics = (orgId?: string | null, period?: string | null) =>
  call('finance_get_budget_analytics_cmd', { input: { orgId: orgOf(orgId), period: period ?? null } });

/** A budget is reported deleted only when the answer's data says so. */
export async function deleteBudget(budgetId: string): Promise<{ success: boolean; error?: string }> {
  const answer = await call('finance_delete_budget_cmd', { budgetId });
  if (answer?.success && answer.data) return { success: true };
  return { success: false, error: answer?.error || 'Failed to delete budget' };
}

export const getFinancialSummary = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  call('finance_get_financial_summary_cmd', { input: { orgId: orgOf(orgId), ...financeRange(startDate, endDate) } });
export const getMonthlyTrends = (orgId?: string | null, months?: number | null) =>
  call('finance_get_finance_monthly_trends_cmd', { input: { orgId: orgOf(orgId), months: months ?? 6 } });
export const updateFinanceSettings = (orgId: string | null, settings: Json) =>
  call('finance_update_finance_settings_cmd', { orgId, settings });
export const getCashierTransactions = (orgId?: string | null) => call('finance_get_cashier_transactions_cmd', { orgId: orgOf(orgId) });
export const createCashierTransaction = (data: Json) => call('finance_create_cashier_transaction_cmd', { data });
export const getDailyCashSummary = (orgId?: string | null, date?: string | null) =>
  call('finance_get_daily_cash_summary_cmd', { orgId: orgOf(orgId), date: date ?? null });

export interface CashierFilters {
  orgId?: string | null;
  cashierId?: string | null;
  startDate?: unknown;
  endDate?: unknown;
  limit?: number | null;
}

export const getCashierTransactionsFiltered = (filters?: CashierFilters | null) =>
  call('finance_get_cashier_transactions_filtered_cmd', {
    filters: filters
      ? { orgId: orgOf(filters.orgId), cashierId: filters.cashierId ?? null, ...financeRange(filters.startDate, filters.endDate), limit: filters.limit ?? null }
      : null,
  });
