import { call, optional, type Json } from '../../api/call';

export const getTimetable = (filters?: Json | null) => call('timetable_get_cmd', { filters: optional(filters) });
export const createTimetableSlot = (input: Json) => call('timetable_create_cmd', { input });
export const updateTimetableSlot = (slotId: string, input: Json) => call('timetable_update_cmd', { slotId, input });
export const deleteTimetableSlot = (slotId: string) => call('timetable_delete_cmd', { slotId });
export const getTimetableStats = () => call('timetable_get_stats_cmd', {});
