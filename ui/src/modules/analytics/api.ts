import {
  analyticsGetFinanceAnalytics, analyticsGetHrAnalytics, analyticsGetInventoryAndPosAnalytics, analyticsGetMarketingAnalytics,
  analyticsGetOverviewAnalytics, analyticsGetReportsPageData,
} from '../../api/commands.generated';

/** The reports page's figures for one period; no period means the last 30 days. */
export const getReportsPageData = (range?: string | null) => analyticsGetReportsPageData({ input: { range: range ?? '30d' } });

// The figures are always the caller's own school's; `orgId` is passed on as given.
const orgInput = (orgId?: string | null) => ({ input: orgId ? { orgId } : null });

export const getFinanceAnalytics = (orgId?: string | null) => analyticsGetFinanceAnalytics(orgInput(orgId));
export const getHrAnalytics = (orgId?: string | null) => analyticsGetHrAnalytics(orgInput(orgId));
export const getOverviewAnalytics = (orgId?: string | null) => analyticsGetOverviewAnalytics(orgInput(orgId));
export const getMarketingAnalytics = (orgId?: string | null) => analyticsGetMarketingAnalytics(orgInput(orgId));
export const getInventoryAndPosAnalytics = (orgId?: string | null) => analyticsGetInventoryAndPosAnalytics(orgInput(orgId));
