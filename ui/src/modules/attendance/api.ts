import { envelopeOf, isRecord, readFigures, readStoredRows, type Reader } from '../../api/answers';
import { optional } from '../../api/call';
import {
  attendanceBulkUpsert, attendanceGet, attendanceGetStats, attendanceGetTermStats, type JsonObject,
} from '../../api/commands.generated';

export interface TermFigures {
  attendanceRate?: number;
  total?: number;
  term?: { label?: string };
}

/** The term's figures: numbers, beside the term they cover. */
const readTermFigures: Reader<TermFigures> = (value) => {
  if (!isRecord(value)) return null;
  const { term, ...figures } = value;
  return readFigures(figures) && (term === undefined || isRecord(term)) ? (value as TermFigures) : null;
};
const readSaved: Reader<{ count: number }> = (value) => (isRecord(value) && typeof value.count === 'number' ? { count: value.count } : null);

export const getAttendance = (filters?: JsonObject | null) => envelopeOf(attendanceGet({ filters: optional(filters) }), readStoredRows);
export const bulkUpsertAttendance = (entries: JsonObject[]) => envelopeOf(attendanceBulkUpsert({ entries }), readSaved);
export const getAttendanceStats = (date: string, classId?: string | null) =>
  envelopeOf(attendanceGetStats({ date, classId: optional(classId) }), readFigures);
export const getAttendanceTermStats = (classId?: string | null) =>
  envelopeOf(attendanceGetTermStats({ classId: optional(classId) }), readTermFigures);
