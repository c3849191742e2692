import { call, optional, type Json } from '../../api/call';

export const getSecurityRecords = (filters?: Json | null) => call('security_get_cmd', { filters: optional(filters) });
export const createSecurityRecord = (input: Json) => call('security_create_cmd', { input });
export const updateSecurityRecord = (recordId: string, input: Json) => call('security_update_cmd', { recordId, input });
export const deleteSecurityRecord = (recordId: string) => call('security_delete_cmd', { recordId });
export const getSecurityStats = (orgId?: string | null) => call('security_get_stats_cmd', { orgId: optional(orgId) });
