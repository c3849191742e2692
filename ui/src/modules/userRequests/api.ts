import { call, optional, type Json } from '../../api/call';

export const getUserRequestsForCurrentOrg = (limit?: number | null) =>
  call('user_requests_get_user_requests_for_current_org_cmd', { limit: optional(limit) });
export const getUserRequestsByUser = (userId: string) => call('user_requests_get_user_requests_by_user_cmd', { userId });
export const getUserRequestsByOrg = (orgId: string) => call('user_requests_get_user_requests_by_org_cmd', { orgId });
export const getUserRequestsByStatus = (orgId: string, status: string) => call('user_requests_get_user_requests_by_status_cmd', { orgId, status });
export const getUserRequest = (requestId: string) => call('user_requests_get_user_request_cmd', { requestId });
export const createUserRequest = (data: Json) => call('user_requests_create_user_request_cmd', { data });
export const updateUserRequest = (requestId: string, data: Json) => call('user_requests_update_user_request_cmd', { requestId, data });
export const deleteUserRequest = (requestId: string) => call('user_requests_delete_user_request_cmd', { requestId });
