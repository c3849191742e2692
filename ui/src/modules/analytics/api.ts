import { call, optional } from '../../api/call';

export const getReportsPageData = (range?: string | null) =>
  call('analytics_get_reports_page_data_cmd', { input: { range: optional(range, '30d') } });
const orgInput = (orgId?: string | null) => (orgId ? { orgId } : null);

export const getFinanceAnalytics = (orgId?: string | null) => call('analytics_get_finance_analytics_cmd', { input: orgInput(orgId) });
export const getHrAnalytics = (orgId?: string | null) => call('analytics_get_hr_analytics_cmd', { input: orgInput(orgId) });
export const getOverviewAnalytics = (orgId?: string | null) => call('analytics_get_overview_analytics_cmd', { input: orgInput(orgId) });
export const getMarketingAnalytics = (orgId?: string | null) => call('analytics_get_marketing_analytics_cmd', { input: orgInput(orgId) });
export const getInventoryAndPosAnalytics = (orgId?: string | null) =>
  call('analytics_get_inventory_and_pos_analytics_cmd', { input: orgInput(orgId) });
