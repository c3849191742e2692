import { call, optional, type Json } from '../../api/call';

export const getAdmissions = (filters?: Json | null) => call('admissions_get_cmd', { filters: optional(filters) });
export const createAdmission = (input: Json) => call('admissions_create_cmd', { input });
export const updateAdmission = (admissionId: string, input: Json) => call('admissions_update_cmd', { admissionId, input });
export const deleteAdmission = (admissionId: string) => call('admissions_delete_cmd', { admissionId });
export const enrollAdmission = (admissionId: string) => call('admissions_enroll_cmd', { admissionId });
export const getAdmissionsStats = (orgId?: string | null) => call('admissions_get_stats_cmd', { orgId: optional(orgId) });
