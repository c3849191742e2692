// The dashboard's derived figures: the health score, the change against the
// prior period, the margin and the expense mix.
import type { FinanceRecord, FinancialSummary } from '../records';
import { moneyValue } from '../../../ui/format/money';

export type HealthStatus = 'unknown' | 'critical' | 'needs attention' | 'good' | 'excellent';

export interface HealthScore {
  score: number;
  status: HealthStatus;
}

// Sums of money are doubles; a figure within this of zero counts as zero.
const MONEY_TOLERANCE = 0.001;
const isZero = (value: number) => Math.abs(value) < MONEY_TOLERANCE;

/**
 * 100 to start; up to 40 for the share of revenue kept, 30 for a surplus or
 * 20 off for none, up to 20 off for overdue receivables, 10 for expenses under
 * 70 % of revenue; held within 0 and 100.
 */
export function healthScore(summary: FinancialSummary | null | undefined): HealthScore {
  if (!summary) return { score: 0, status: 'unknown' };
  const { totalRevenue: revenue, totalExpenses: expenses, accountsReceivable, overdueInvoices } = summary;
  let score = 100;
  if (revenue > 0) score += Math.max(0, ((revenue - expenses) / revenue) * 40);
  score += revenue > expenses ? 30 : -20;
  if (accountsReceivable > 0 && overdueInvoices > 0) score -= (overdueInvoices / accountsReceivable) * 20;
  if (expenses < 0.7 * revenue) score += 10;
  const held = Math.round(Math.min(100, Math.max(0, score)));
  return { score: held, status: held < 40 ? 'critical' : held < 60 ? 'needs attention' : held < 80 ? 'good' : 'excellent' };
}

export const healthColour: Record<HealthStatus, 'error' | 'warning' | 'success' | 'inherit'> = {
  unknown: 'inherit',
  critical: 'error',
  'needs attention': 'warning',
  good: 'success',
  excellent: 'success',
};

/** "+12.5%", "-3.0%", "No change" or "+100%" when there was nothing before. */
export function changeText(current: number, prior: number): string {
  if (isZero(prior)) return isZero(current) ? 'No change' : '+100%';
  const change = ((current - prior) / Math.abs(prior)) * 100;
  return `${change > 0 ? '+' : ''}${change.toFixed(1)}%`;
}

/** Net income as a share of revenue, in percent; 0 without revenue. */
export function profitMargin(summary: FinancialSummary | null | undefined): number {
  if (!summary || !(summary.totalRevenue > 0)) return 0;
  return (summary.netIncome / summary.totalRevenue) * 100;
}

export interface CategoryShare {
  category: string;
  amount: number;
  percent: number;
}

/** The five largest expense categories by summed amount; a missing category is "Other". */
export function topExpenseCategories(expenses: readonly FinanceRecord[], count = 5): CategoryShare[] {
  const sums = new Map<string, number>();
  for (const expense of expenses) {
    const category = typeof expense.category === 'string' && expense.category ? expense.category : 'Other';
    sums.set(category, (sums.get(category) ?? 0) + moneyValue(expense.amount));
  }
  const total = [...sums.values()].reduce((sum, amount) => sum + amount, 0);
  return [...sums.entries()]
    .map(([category, amount]) => ({ category, amount, percent: total > 0 ? Math.round((amount / total) * 100) : 0 }))
    .sort((a, b) => b.amount - a.amount)
    .slice(0, count);
}
