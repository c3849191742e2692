import { envelopeOf, readAnything, readRecord } from '../../api/answers';
import { optional } from '../../api/call';
import { timetableCreate, timetableDelete, timetableGet, timetableGetStats, timetableUpdate, type JsonObject } from '../../api/commands.generated';
import { readAcademicRecord, readAcademicRecords } from '../academics/api';

export const getTimetable = (filters?: JsonObject | null) => envelopeOf(timetableGet({ filters: optional(filters) }), readAcademicRecords);
export const createTimetableSlot = (input: JsonObject) => envelopeOf(timetableCreate({ input }), readAcademicRecord);
export const updateTimetableSlot = (slotId: string, input: JsonObject) => envelopeOf(timetableUpdate({ slotId, input }), readAcademicRecord);
export const deleteTimetableSlot = (slotId: string) => envelopeOf(timetableDelete({ slotId }), readAnything);
export const getTimetableStats = () => envelopeOf(timetableGetStats(), readRecord);
