import { call, optional, type Json } from '../../api/call';

export const getAttendance = (filters?: Json | null) => call('attendance_get_cmd', { filters: optional(filters) });
export const upsertAttendance = (input: Json) => call('attendance_upsert_cmd', { input });
export const bulkUpsertAttendance = (entries: Json[]) => call('attendance_bulk_upsert_cmd', { entries });
export const deleteAttendance = (recordId: string) => call('attendance_delete_cmd', { recordId });
export const getAttendanceStats = (date: string, classId?: string | null) => call('attendance_get_stats_cmd', { date, classId: optional(classId) });
export const getAttendanceTermStats = (classId?: string | null) => call('attendance_get_term_stats_cmd', { classId: optional(classId) });
