// The finance calls through the generated functions. Writes and the settings
// are checked here; the /finance views check the lists and figures they read
// in records.ts, where each has its own reader.
import { envelopeOf, isRecord, readDocument, type Reader } from '../../api/answers';
import { deleteAdapter } from '../../api/call';
import {
  financeCreateBudget, financeCreateExpense, financeCreateInvoice, financeCreatePayment,
  financeDeleteBudget, financeDeleteExpense, financeGetBudgetsByOrg,
  financeGetBudgetVariance, financeGetCashierTransactionsFiltered,
  financeGetExpensesByOrg, financeGetFinanceMonthlyTrends, financeGetFinanceSettings,
  financeGetFinancialSummary, financeGetInvoicesByOrg, financeGetPaymentsByOrg,
  financeUpdateBudget, financeUpdateBudgetStatus, financeUpdateExpense, financeUpdateFinanceSettings, financeUpdateInvoice,
  type JsonObject, type StoredDocument,
} from '../../api/commands.generated';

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

type Json = Record<string, unknown>;
// The pages' payloads are plain JSON records; a member left undefined drops out when sent.
const asJson = (value: Json) => value as JsonObject;
const orgOf = (orgId?: string | null) => orgId ?? null;

const readSettings: Reader<FinanceSettings> = (value) => (isRecord(value) ? (value as FinanceSettings) : null);
const readStored: Reader<StoredDocument> = (value) => readDocument<StoredDocument>(value);
const stored = (answer: Promise<unknown>) => envelopeOf(answer, readStored);

export const getFinanceSettings = (orgId?: string | null) => envelopeOf(financeGetFinanceSettings({ orgId: orgOf(orgId) }), readSettings);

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
export const createFinanceInvoice = (data: Json) => stored(financeCreateInvoice({ data: asJson(data) }));
export const updateFinanceInvoice = (invoiceId: string, data: Json) => stored(financeUpdateInvoice({ invoiceId, data: asJson(data) }));
export const getFinancePayments = (orgId?: string | null) => financeGetPaymentsByOrg({ orgId: orgOf(orgId) });
export const createFinancePayment = (data: Json) => stored(financeCreatePayment({ data: asJson(data) }));
export const getExpenses = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  financeGetExpensesByOrg({ orgId: orgOf(orgId), range: financeRange(startDate, endDate) });
export const createExpense = (data: Json) => stored(financeCreateExpense({ data: asJson(data) }));
export const updateExpense = (expenseId: string, data: Json) => stored(financeUpdateExpense({ expenseId, data: asJson(data) }));
export const deleteExpense = (expenseId: string) => deleteAdapter(financeDeleteExpense({ expenseId }), 'Failed to delete expense');
export const getBudgets = (orgId?: string | null) => financeGetBudgetsByOrg({ orgId: orgOf(orgId) });
export const createBudget = (data: Json) => stored(financeCreateBudget({ data: asJson(data) }));
export const updateBudget = (budgetId: string, data: Json) => stored(financeUpdateBudget({ budgetId, data: asJson(data) }));
export const updateBudgetStatus = (budgetId: string, status: string, approvedBy?: string | null) =>
  stored(financeUpdateBudgetStatus({ input: { budgetId, status, approvedBy: approvedBy ?? null } }));
export const getBudgetVariance = (orgId?: string | null) => financeGetBudgetVariance({ orgId: orgOf(orgId) });

/** A budget is reported deleted only when the answer's data says so. */
export const deleteBudget = (budgetId: string) => deleteAdapter(financeDeleteBudget({ budgetId }), 'Failed to delete budget');

export const getFinancialSummary = (orgId?: string | null, startDate?: unknown, endDate?: unknown) =>
  financeGetFinancialSummary({ input: { orgId: orgOf(orgId), ...financeRange(startDate, endDate) } });
export const getMonthlyTrends = (orgId?: string | null, months?: number | null) =>
  financeGetFinanceMonthlyTrends({ input: { orgId: orgOf(orgId), months: months ?? 6 } });
export const updateFinanceSettings = (orgId: string | null, settings: Json) =>
  financeUpdateFinanceSettings({ orgId, settings: asJson(settings) });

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
