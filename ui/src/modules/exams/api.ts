import { call, optional, type Json } from '../../api/call';

export const getExams = (filters?: Json | null) => call('exams_get_cmd', { filters: optional(filters) });
export const createExam = (input: Json) => call('exams_create_cmd', { input });
export const updateExam = (examId: string, input: Json) => call('exams_update_cmd', { examId, input });
export const deleteExam = (examId: string) => call('exams_delete_cmd', { examId });
export const getExamResults = (filters?: Json | null) => call('exams_get_results_cmd', { filters: optional(filters) });
export const upsertExamResult = (input: Json) => call('exams_upsert_result_cmd', { input });
export const deleteExamResult = (resultId: string) => call('exams_delete_result_cmd', { resultId });
export const getExamStats = () => call('exams_get_stats_cmd', {});
