import { call } from '../../api/call';
import { analyticsGetReportsPageData } from '../../api/commands.generated';

/** The reports page's figures for one period; no period means the last 30 days. */
export const getReportsPageData = (range?: string | null) => analyticsGetReportsPageData({ input: { range: range ?? '30d' } });

const orgInput = (orgId?: string | null) => (orgId ? { orgId } : null);

export const getFinanceAnalytics = (orgId?: string | null) => call('analytics_get_finance_analytics_cmd', { input: orgInput(orgId) });
export const getHrAnalytics = (orgId?: string | null) => call('analytics_get_hr_analytics_cmd', { input: orgInput(orgId) });
export const getOverviewAnalytics = (orgId?: string | null) => call('analytics_get_overview_analytics_cmd', { input: orgInput(orgId) });
export const getMarketingAnalytics = (orgId?: string | null) => call('analytics_get_marketing_analytics_cmd', { input: orgInput(orgId) });
export const getInventoryAndPosAnalytics = (orgId?: string | null) =>
  call('analytics_get_inventory_and_pos_analytics_cmd', { input: orgInput(orgId) });
