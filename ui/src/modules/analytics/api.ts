import {
  analyticsGetReportsPageData,
} from '../../api/commands.generated';

/** The reports page's figures for one period; no period means the last 30 days. */
export const getReportsPageData = (range?: string | null) => analyticsGetReportsPageData({ input: { range: range ?? '30d' } });
