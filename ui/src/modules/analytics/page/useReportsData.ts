// Loads the reports page's figures for a period. A refusal drops the figures
// (the page shows zeros with its text); a rejected call keeps what is shown.
// Only the newest load's answer is taken, so a slow answer for an earlier
// period never replaces the chosen one.
import type { ReportsPageData } from '../../../api/commands.generated';
import type { ApiResponse } from '../../../api/envelope';
import { useCommand } from '../../../ui/data/useCommand';
import { getReportsPageData } from '../api';

export interface ReportsDataView {
  data: ReportsPageData | null;
  loading: boolean;
  error: string | null;
  reload: () => void;
}

// A refusal is a load that succeeded with no figures, so the shared load
// replaces what is shown; only a rejected call counts as its failure.
interface ReportsRead {
  figures: ReportsPageData | null;
  refusal: string | null;
}

async function readReports(range: string): Promise<ApiResponse<ReportsRead>> {
  const answer = await getReportsPageData(range);
  const read = answer.success && answer.data
    ? { figures: answer.data, refusal: null }
    : { figures: null, refusal: answer.error || 'Failed to load reports' };
  return { success: true, data: read };
}

export function useReportsData(range: string): ReportsDataView {
  const view = useCommand(() => readReports(range), [range], { shown: 'inline' });
  return {
    data: view.data?.figures ?? null,
    loading: view.loading,
    error: view.error ?? view.data?.refusal ?? null,
    reload: () => void view.reload(),
  };
}
