import { call, optional, type Json } from '../../api/call';

export const getGraduationRecords = (filters?: Json | null) => call('graduation_get_cmd', { filters: optional(filters) });
export const createGraduationRecord = (input: Json) => call('graduation_create_cmd', { input });
export const updateGraduationRecord = (recordId: string, input: Json) => call('graduation_update_cmd', { recordId, input });
export const deleteGraduationRecord = (recordId: string) => call('graduation_delete_cmd', { recordId });
export const getGraduationStats = () => call('graduation_get_stats_cmd', {});
