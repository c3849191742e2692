// The reports' three reads in parallel: the summary, the invoices and the
// expenses of the range; a failed one leaves its part empty and its text is
// shown. The lists are filtered again here by `createdAt`
// (else `date`): from the range start, and to its end for a custom range.
import type { ReportRange } from '../periods';
import { loadExpenses, loadInvoices, loadSummary, settledData, type FinanceRecord, type FinancialSummary, type Period } from '../records';
import { failuresOf, settleAll, usePeriodLoad, type Gathered } from '../view/useParallelLoad';

export interface ReportData {
  summary: FinancialSummary | null;
  invoices: FinanceRecord[];
  expenses: FinanceRecord[];
}

function inRange(records: FinanceRecord[], range: ReportRange, period: Period): FinanceRecord[] {
  if (range === 'all') return records;
  return records.filter((record) => {
    const time = new Date(String(record.createdAt ?? record.date ?? '')).getTime();
    if (Number.isNaN(time)) return true;
    return time >= period.start.getTime() && (range !== 'custom' || time <= period.end.getTime());
  });
}

async function loadReport(orgId: string, range: ReportRange, period: Period): Promise<Gathered<ReportData>> {
  const reads = await settleAll([loadSummary(orgId, period), loadInvoices(orgId, period), loadExpenses(orgId, period)] as const);
  const [summary, invoices, expenses] = reads;
  const data = {
    summary: settledData(summary) ?? null,
    invoices: inRange(settledData(invoices) ?? [], range, period),
    expenses: inRange(settledData(expenses) ?? [], range, period),
  };
  return { data, failures: failuresOf(reads) };
}

const noReport: ReportData = { summary: null, invoices: [], expenses: [] };

export function useReportData(orgId: string, range: ReportRange, period: Period | null) {
  return usePeriodLoad(period, (bounds) => loadReport(orgId, range, bounds), noReport, [orgId, range]);
}
