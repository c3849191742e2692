import { call, optional, type Json } from '../../api/call';

export const getAlumniRecords = (filters?: Json | null) => call('alumni_get_cmd', { filters: optional(filters) });
export const createAlumniRecord = (input: Json) => call('alumni_create_cmd', { input });
export const updateAlumniRecord = (recordId: string, input: Json) => call('alumni_update_cmd', { recordId, input });
export const deleteAlumniRecord = (recordId: string) => call('alumni_delete_cmd', { recordId });
export const getAlumniStats = () => call('alumni_get_stats_cmd', {});
