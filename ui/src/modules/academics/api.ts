import { call, optional, type Json } from '../../api/call';

export const getProgrammes = (filters?: Json | null) => call('academics_get_programmes_cmd', { filters: optional(filters) });
export const createProgramme = (input: Json) => call('academics_create_programme_cmd', { input });
export const updateProgramme = (programmeId: string, input: Json) => call('academics_update_programme_cmd', { programmeId, input });
export const deleteProgramme = (programmeId: string) => call('academics_delete_programme_cmd', { programmeId });
export const getSubjects = (filters?: Json | null) => call('academics_get_subjects_cmd', { filters: optional(filters) });
export const createSubject = (input: Json) => call('academics_create_subject_cmd', { input });
export const updateSubject = (subjectId: string, input: Json) => call('academics_update_subject_cmd', { subjectId, input });
export const deleteSubject = (subjectId: string) => call('academics_delete_subject_cmd', { subjectId });
export const getAcademicsStats = (orgId?: string | null) => call('academics_get_stats_cmd', { orgId: optional(orgId) });
