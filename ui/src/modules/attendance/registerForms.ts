// The class register's rules: the four statuses, the students shown for the
// chosen class, the statuses stored for the day and the entries a save sends.
import type { ChipProps } from '@mui/material';
import type { JsonObject } from '../../api/commands.generated';
import { text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const registerStatuses: readonly (readonly [status: string, label: string, colour: ChipProps['color']])[] = [
  ['present', 'Present', 'success'],
  ['absent', 'Absent', 'error'],
  ['late', 'Late', 'warning'],
  ['excused', 'Excused', 'info'],
];

/** With a class chosen, its students; otherwise every student of the level. */
export const shownStudents = (students: readonly Row[], classId: string): Row[] =>
  classId ? students.filter((student) => student.classId === classId) : [...students];

/** Student id to stored status; a later record of the same student wins. */
export function statusMapOf(records: readonly Row[]): Record<string, string> {
  const map: Record<string, string> = {};
  for (const record of records) map[text(record.studentId)] = text(record.status);
  return map;
}

export const statusOf = (map: Readonly<Record<string, string>>, studentId: string): string => map[studentId] ?? 'present';

/** One entry per shown student, in the order shown, with the chosen class or the student's own. */
export function registerEntries(students: readonly Row[], map: Readonly<Record<string, string>>, date: string, classId: string): JsonObject[] {
  return students.map((student) => {
    const id = text(student._id);
    const entry: JsonObject = { studentId: id };
    const klass = classId || text(student.classId);
    if (klass) entry.classId = klass;
    return { ...entry, date, status: statusOf(map, id), method: 'manual' };
  });
}

/** The fourth figure: the term's rate once it arrived, else the day's total. */
export function fourthFigure(term: { attendanceRate?: number; term?: { label?: string } } | undefined, dayTotal: number) {
  if (!term) return { label: 'Marked', value: String(dayTotal) };
  const rate = typeof term.attendanceRate === 'number' ? term.attendanceRate : 0;
  return { label: term.term?.label ? 'Term %' : 'Marked', value: `${rate}%` };
}
