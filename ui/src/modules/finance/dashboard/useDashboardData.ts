// The dashboard's five reads, in parallel: the period's summary, the prior
// period's, the period's invoices and expenses, and six months of trends.
// Each read that succeeds is used; a failed one leaves its part empty.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { priorPeriod } from '../periods';
import {
  loadExpenses, loadInvoices, loadSummary, loadTrends, settledData,
  type FinanceRecord, type FinancialSummary, type Period, type TrendRow,
} from '../records';

export interface DashboardData {
  summary: FinancialSummary | null;
  prior: FinancialSummary | null;
  invoices: FinanceRecord[];
  expenses: FinanceRecord[];
  trends: TrendRow[];
}

const empty: DashboardData = { summary: null, prior: null, invoices: [], expenses: [], trends: [] };

export function useDashboardData(orgId: string, period: Period | null) {
  const { version } = useDataChanges();
  const [data, setData] = useState<DashboardData>(empty);
  const [loading, setLoading] = useState(true);
  const latest = useRef(0);
  const start = period?.start.getTime();
  const end = period?.end.getTime();

  const reload = useCallback(async () => {
    if (start === undefined || end === undefined) return;
    const ticket = ++latest.current;
    const current = { start: new Date(start), end: new Date(end) };
    setLoading(true);
    const reads = await Promise.allSettled([
      loadSummary(orgId, current), loadSummary(orgId, priorPeriod(current)), loadInvoices(orgId, current), loadExpenses(orgId, current), loadTrends(orgId, 6),
    ] as const);
    if (ticket !== latest.current) return;
    for (const read of reads) if (read.status === 'rejected') console.error('Error loading dashboard data:', read.reason);
    const [summary, prior, invoices, expenses, trends] = reads;
    setData({
      summary: settledData(summary) ?? null,
      prior: settledData(prior) ?? null,
      invoices: settledData(invoices) ?? [],
      expenses: settledData(expenses) ?? [],
      trends: settledData(trends) ?? [],
    });
    setLoading(false);
  }, [orgId, start, end]);

  useEffect(() => {
    void reload();
  }, [reload, version]);

  return { data, loading, reload };
}
