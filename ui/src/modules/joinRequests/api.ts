import { call, type Json } from '../../api/call';

export const createJoinRequest = (input: Json) => call('join_requests_create_cmd', { input });
export const importOfflineJoinRequests = (requests: Json[]) => call('join_requests_import_offline_cmd', { requests });
export const getJoinRequestsForCurrentOrg = () => call('join_requests_get_for_current_org_cmd', {});
export const approveJoinRequest = (requestId: string) => call('join_requests_approve_cmd', { requestId });
export const rejectJoinRequest = (requestId: string) => call('join_requests_reject_cmd', { requestId });
