import { call, optional, type Json } from '../../api/call';

export const getDisciplineRecords = (filters?: Json | null) => call('discipline_get_cmd', { filters: optional(filters) });
export const createDisciplineRecord = (input: Json) => call('discipline_create_cmd', { input });
export const updateDisciplineRecord = (recordId: string, input: Json) => call('discipline_update_cmd', { recordId, input });
export const deleteDisciplineRecord = (recordId: string) => call('discipline_delete_cmd', { recordId });
export const getDisciplineStats = (orgId?: string | null) => call('discipline_get_stats_cmd', { orgId: optional(orgId) });
