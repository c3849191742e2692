import { call, optional, type Json } from '../../api/call';

export const getHealthRecords = (filters?: Json | null) => call('health_get_cmd', { filters: optional(filters) });
export const createHealthRecord = (input: Json) => call('health_create_cmd', { input });
export const updateHealthRecord = (recordId: string, input: Json) => call('health_update_cmd', { recordId, input });
export const deleteHealthRecord = (recordId: string) => call('health_delete_cmd', { recordId });
export const getHealthStats = (orgId?: string | null) => call('health_get_stats_cmd', { orgId: optional(orgId) });
