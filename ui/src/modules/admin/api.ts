import { call, type Json } from '../../api/call';

export const loadAdminPanel = <T = unknown>() => call<T>('admin_load_panel_cmd', {});
export const updateOrg = (companyId: string, patch: Json) => call('admin_update_org_cmd', { companyId, patch });
export const updateUserModules = (input: Json) => call('admin_update_user_modules_cmd', { input });
export const approveJoinRequestAsOwner = (requestId: string) => call('admin_approve_join_request_cmd', { requestId });
export const rejectJoinRequestAsOwner = (requestId: string) => call('admin_reject_join_request_cmd', { requestId });
export const listLocalUsers = () => call('admin_list_local_users_cmd', {});
export const deleteLocalUser = (userId: string) => call('admin_delete_local_user_cmd', { userId });
export const listLocalCompanies = () => call('admin_list_local_companies_cmd', {});
export const deleteLocalCompany = (companyId: string) => call('admin_delete_local_company_cmd', { companyId });
