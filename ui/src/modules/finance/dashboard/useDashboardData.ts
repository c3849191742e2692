// The dashboard's five reads, in parallel: the period's summary, the prior
// period's, the period's invoices and expenses, and six months of trends.
// Each read that succeeds is used; a failed one leaves its part empty and
// its text is shown.
import { priorPeriod } from '../periods';
import {
  loadExpenses, loadInvoices, loadSummary, loadTrends, settledData,
  type FinanceRecord, type FinancialSummary, type Period, type TrendRow,
} from '../records';
import { failuresOf, settleAll, usePeriodLoad, type Gathered } from '../view/useParallelLoad';

export interface DashboardData {
  summary: FinancialSummary | null;
  prior: FinancialSummary | null;
  invoices: FinanceRecord[];
  expenses: FinanceRecord[];
  trends: TrendRow[];
  /** The period summary's failed read's text: its figures show "—", never zeros. */
  summaryFailure: string | null;
  /** The trends' failed read's text: the chart shows "—" with it, never an empty chart. */
  trendsFailure: string | null;
}

const empty: DashboardData = { summary: null, prior: null, invoices: [], expenses: [], trends: [], summaryFailure: null, trendsFailure: null };

async function loadDashboard(orgId: string, period: Period): Promise<Gathered<DashboardData>> {
  const reads = await settleAll([
    loadSummary(orgId, period), loadSummary(orgId, priorPeriod(period)), loadInvoices(orgId, period), loadExpenses(orgId, period), loadTrends(orgId, 6),
  ] as const);
  const [summary, prior, invoices, expenses, trends] = reads;
  const data = {
    summary: settledData(summary) ?? null,
    prior: settledData(prior) ?? null,
    invoices: settledData(invoices) ?? [],
    expenses: settledData(expenses) ?? [],
    trends: settledData(trends) ?? [],
    summaryFailure: failuresOf([summary])[0] ?? null,
    trendsFailure: failuresOf([trends])[0] ?? null,
  };
  return { data, failures: failuresOf(reads) };
}

export function useDashboardData(orgId: string, period: Period | null) {
  // The tab shows every failed read in place: none is notified.
  return usePeriodLoad(period, (bounds) => loadDashboard(orgId, bounds), empty, [orgId], { shown: 'inline' });
}
