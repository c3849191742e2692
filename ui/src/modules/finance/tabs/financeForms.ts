// The forms of the payments, receivables, budgets and expenses tabs and the
// payloads they send. Blank optional texts are left out of the payload, so
// the stored record has no empty customer name or reference. A new invoice,
// payment or expense carries its currency: the school's (the settings'
// default currency), or for a payment against an invoice, the invoice's.
import type { JsonObject } from '../../../api/commands.generated';
import { DAY_MS } from '../../../ui/format/days';
import { centsRounded, moneyValue } from '../../../ui/format/money';
import { text, todayUtc } from '../../../ui/format/recordText';
import { recordCurrency } from '../../currencies/money';
import type { Row } from '../../../api/answers';

// A member left undefined drops out when the payload is sent.
const sent = (payload: Row) => payload as JsonObject;

const DEFAULT_DUE_DAYS = 30;

/** The day of a date input as an instant: that UTC day at 00:00, or undefined when blank. */
function dayInstant(text: string): string | undefined {
  if (!text) return undefined;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? undefined : date.toISOString();
}

/** The same day at its last millisecond, so a window ending on it includes the whole day. */
function dayEndInstant(text: string): string | undefined {
  const start = dayInstant(text);
  return start === undefined ? undefined : new Date(new Date(start).getTime() + DAY_MS - 1).toISOString();
}

function withText(payload: Row, key: string, value: string) {
  const trimmed = value.trim();
  if (trimmed) payload[key] = trimmed;
}

export interface InvoiceLine {
  description: string;
  quantity: string;
  unitPrice: string;
}

export interface InvoiceForm {
  customerName: string;
  customerEmail: string;
  lines: InvoiceLine[];
  dueDate: string;
}

export const newInvoiceForm = (): InvoiceForm => ({ customerName: '', customerEmail: '', lines: [{ description: '', quantity: '1', unitPrice: '' }], dueDate: '' });

/** A line's total to the cent, as the invoice keeps it (a fractional quantity can leave a fraction of a cent). */
export const lineTotal = (line: InvoiceLine) => centsRounded(moneyValue(line.quantity) * moneyValue(line.unitPrice));
/** The lines an invoice keeps: those with a description. */
const keptLines = (form: InvoiceForm) => form.lines.filter((line) => line.description.trim());
/** What the kept lines make, as the program checks it: a line without a description is not sent, nor counted. */
export const invoiceTotal = (form: InvoiceForm) => keptLines(form).reduce((sum, line) => sum + lineTotal(line), 0);
export const canSaveInvoice = (form: InvoiceForm) => form.lines.some((line) => line.description.trim()) && invoiceTotal(form) > 0;

/** A new invoice is a draft in `currency`; without a due date it falls due 30 days from now. */
export function invoicePayload(form: InvoiceForm, orgId: string, now: Date, currency: string): JsonObject {
  const payload: Row = { orgId, currency };
  withText(payload, 'customerName', form.customerName);
  withText(payload, 'customerEmail', form.customerEmail);
  payload.lines = keptLines(form).map((line) => ({ description: line.description.trim(), quantity: moneyValue(line.quantity), unitPrice: moneyValue(line.unitPrice), total: lineTotal(line) }));
  payload.total = invoiceTotal(form);
  payload.status = 'draft';
  payload.dueDate = dayInstant(form.dueDate) ?? new Date(now.getTime() + DEFAULT_DUE_DAYS * DAY_MS).toISOString();
  return sent(payload);
}

export const paymentMethods = [['bank_transfer', 'Bank transfer'], ['credit_card', 'Credit card'], ['cash', 'Cash'], ['check', 'Check']] as const;
export const paymentStatuses = ['pending', 'completed', 'failed'] as const;

export interface PaymentForm {
  invoiceId: string;
  amount: string;
  method: string;
  status: string;
  transactionId: string;
}

export const newPaymentForm = (invoiceId = ''): PaymentForm => ({ invoiceId, amount: '', method: 'bank_transfer', status: 'pending', transactionId: '' });
export const canSavePayment = (form: PaymentForm) => moneyValue(form.amount) > 0;

/** A payment is in the currency of the invoice it names (its total is met in it), else in the school's. */
export function paymentCurrency(invoiceId: string, invoices: readonly Row[], schoolCurrency: string): string {
  const invoice = invoiceId ? invoices.find((candidate) => text(candidate._id) === invoiceId) : undefined;
  return invoice ? recordCurrency(invoice) : schoolCurrency;
}

export function paymentPayload(form: PaymentForm, orgId: string, currency: string): JsonObject {
  const payload: Row = { orgId };
  if (form.invoiceId) payload.invoiceId = form.invoiceId;
  payload.amount = moneyValue(form.amount);
  payload.currency = currency;
  payload.method = form.method;
  payload.status = form.status;
  withText(payload, 'transactionId', form.transactionId);
  return sent(payload);
}

export const expenseCategories = [
  'Office Supplies', 'Travel', 'Utilities', 'Marketing', 'Professional Services', 'Equipment', 'Software & Subscriptions',
  'Rent & Facilities', 'Training & Development', 'Meals & Entertainment', 'Insurance', 'Other',
] as const;
export const recurringFrequencies = ['weekly', 'monthly', 'quarterly', 'yearly'] as const;

/** The expense categories as choices, led by a stored one the list does not hold (none for an empty one). */
export function categoryChoices(current: string): (readonly [string, string])[] {
  const known = expenseCategories.includes(current as (typeof expenseCategories)[number]) || !current;
  return (known ? [...expenseCategories] : [current, ...expenseCategories]).map((category) => [category, category] as const);
}

export interface ExpenseForm {
  category: string;
  description: string;
  amount: string;
  date: string;
  isRecurring: boolean;
  recurringFrequency: string;
  /** The stored expense's currency; empty for a new one, which takes the school's when saved. */
  currency: string;
}

export const newExpenseForm = (): ExpenseForm => ({ category: 'Office Supplies', description: '', amount: '', date: todayUtc(), isRecurring: false, recurringFrequency: 'monthly', currency: '' });
export const canSaveExpense = (form: ExpenseForm) => moneyValue(form.amount) > 0 && !!form.date && !!form.category;

export function expenseFormOf(expense: Row): ExpenseForm {
  return {
    category: text(expense.category) || 'Other',
    description: text(expense.description),
    amount: typeof expense.amount === 'number' ? String(expense.amount) : '',
    date: text(expense.date).slice(0, 10),
    isRecurring: expense.isRecurring === true,
    recurringFrequency: text(expense.recurringFrequency) || 'monthly',
    currency: recordCurrency(expense),
  };
}

/**
 * Recorded and edited expenses wait for approval again. A new one is recorded
 * in `currency` (the school's); an edit sends none, so it keeps its own.
 */
export function expensePayload(form: ExpenseForm, orgId: string, currency?: string): JsonObject {
  const payload: Row = { orgId, category: form.category, description: form.description.trim(), amount: moneyValue(form.amount), date: dayInstant(form.date), status: 'pending' };
  if (currency) payload.currency = currency;
  if (form.isRecurring) {
    payload.isRecurring = true;
    payload.recurringFrequency = form.recurringFrequency;
  }
  return sent(payload);
}

export const budgetPeriods = ['monthly', 'quarterly', 'yearly'] as const;
export const budgetStatuses = [['draft', 'Draft'], ['pending_approval', 'Pending approval'], ['approved', 'Approved']] as const;

export interface BudgetForm {
  name: string;
  category: string;
  period: string;
  amount: string;
  startDate: string;
  endDate: string;
  status: string;
  department: string;
  description: string;
}

export function newBudgetForm(now = new Date()): BudgetForm {
  const year = now.getUTCFullYear();
  return { name: '', category: 'Office Supplies', period: 'yearly', amount: '', startDate: `${year}-01-01`, endDate: `${year}-12-31`, status: 'draft', department: '', description: '' };
}

export const canSaveBudget = (form: BudgetForm) => !!form.name.trim() && moneyValue(form.amount) > 0 && !!form.startDate && !!form.endDate && form.startDate <= form.endDate;

export function budgetFormOf(budget: Row): BudgetForm {
  return {
    name: text(budget.name), category: text(budget.category), period: text(budget.period) || 'yearly',
    amount: typeof budget.amount === 'number' ? String(budget.amount) : '', startDate: text(budget.startDate).slice(0, 10), endDate: text(budget.endDate).slice(0, 10),
    status: text(budget.status) || 'draft', department: text(budget.department), description: text(budget.description),
  };
}

/** The window runs from the first day's start to the last day's end, so expenses of the last day count. */
export function budgetPayload(form: BudgetForm): JsonObject {
  const payload: Row = {
    name: form.name.trim(), category: form.category, period: form.period, amount: moneyValue(form.amount),
    startDate: dayInstant(form.startDate), endDate: dayEndInstant(form.endDate), status: form.status,
  };
  withText(payload, 'department', form.department);
  withText(payload, 'description', form.description);
  return sent(payload);
}
