// The financial report as CSV text: the summary figures, then the invoices
// and the expenses of the range, one line each.
import { csvLine } from '../../../ui/download/downloadCsv';
import { moneyValue } from '../../../ui/format/money';
import { profitMargin } from '../dashboard/figures';
import { shortDateText } from '../periods';
import type { FinanceRecord, FinancialSummary } from '../records';
import { text } from '../../../ui/format/recordText';
import { localToday } from '../../../ui/forms/dateRules';

export interface ReportContent {
  rangeKey: string;
  summary: FinancialSummary | null;
  invoices: readonly FinanceRecord[];
  expenses: readonly FinanceRecord[];
}

/** Nothing to export: no records and neither revenue nor expenses above 0. */
export function reportIsEmpty({ summary, invoices, expenses }: ReportContent): boolean {
  const revenue = summary?.totalRevenue ?? 0;
  const spent = summary?.totalExpenses ?? 0;
  return invoices.length === 0 && expenses.length === 0 && !(revenue > 0) && !(spent > 0);
}

const idOf = (record: FinanceRecord) => text(record.invoiceId) || text(record._id);

/** financial-report-YYYY-MM-DD.csv for the given day, local time. */
export function reportFileName(today: Date): string {
  return `financial-report-${localToday(today)}.csv`;
}

export function reportCsv({ rangeKey, summary, invoices, expenses }: ReportContent): string {
  const figure = (value: number | undefined) => String(value ?? 0);
  const lines: (readonly unknown[])[] = [
    ['Financial Report Summary'],
    [`Date Range: ${rangeKey}`],
    [],
    ['Metric', 'Value'],
    ['Total Revenue', figure(summary?.totalRevenue)],
    ['Invoice Revenue', figure(summary?.invoiceRevenue)],
    ['Cashier Revenue', figure(summary?.cashierRevenue)],
    ['POS Revenue', figure(summary?.posRevenue)],
    ['Total Expenses', figure(summary?.totalExpenses)],
    ['Net Income', figure(summary?.netIncome)],
    ['Profit Margin', `${profitMargin(summary).toFixed(2)}%`],
    [],
    ['Invoices'],
    ['ID', 'Date', 'Amount', 'Status', 'Customer'],
    ...invoices.map((invoice) => [
      idOf(invoice),
      shortDateText(invoice.createdAt ?? invoice.date),
      moneyValue(invoice.amount ?? invoice.total),
      text(invoice.status),
      // The invoice form stores the name as customerName.
      text(invoice.customerName) || text(invoice.customer) || 'N/A',
    ]),
    [],
    ['Expenses'],
    ['ID', 'Date', 'Amount', 'Status', 'Category'],
    ...expenses.map((expense) => [
      text(expense._id),
      shortDateText(expense.date ?? expense.createdAt),
      moneyValue(expense.amount),
      text(expense.status),
      text(expense.category) || 'N/A',
    ]),
  ];
  return lines.map(csvLine).join('\n');
}
