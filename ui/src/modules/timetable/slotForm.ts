// The slot dialog's form and what its Save sends.
import type { JsonObject } from '../../api/commands.generated';
import { definedOnly } from '../../api/call';
import type { DialogMode } from '../../ui/data/useRecordDialog';
import { optionalChoice, optionalText } from '../../ui/forms/optionalValues';
import { typedNumberOr } from '../../ui/format/numbers';
import { labelOf, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const days = [
  ['monday', 'Monday'], ['tuesday', 'Tuesday'], ['wednesday', 'Wednesday'], ['thursday', 'Thursday'],
  ['friday', 'Friday'], ['saturday', 'Saturday'], ['sunday', 'Sunday'],
] as const;
export const dayLabel = (value: unknown) => labelOf(days, value);

export interface SlotForm {
  day: string; period: string; classId: string; subjectId: string; subjectName: string; teacherName: string; room: string;
  startTime: string; endTime: string; notes: string;
}
export const newSlotForm = (): SlotForm => ({
  day: 'monday', period: '1', classId: '', subjectId: '', subjectName: '', teacherName: '', room: '', startTime: '', endTime: '', notes: '',
});
export const slotFormOf = (row: Row): SlotForm => ({
  day: text(row.day) || 'monday', period: typeof row.period === 'number' ? String(row.period) : '1', classId: text(row.classId),
  subjectId: text(row.subjectId), subjectName: text(row.subjectName), teacherName: text(row.teacherName), room: text(row.room),
  startTime: text(row.startTime), endTime: text(row.endTime), notes: text(row.notes),
});

/** Choosing a subject names it and, while no teacher is set, takes its teacher. */
export function withSubject(form: SlotForm, subjects: readonly Row[], subjectId: string): SlotForm {
  const subject = subjects.find((row) => row._id === subjectId);
  if (!subject) return { ...form, subjectId };
  return { ...form, subjectId, subjectName: text(subject.name), teacherName: form.teacherName || text(subject.teacherName) };
}

export function slotInput(form: SlotForm, subjects: readonly Row[], mode: DialogMode): JsonObject {
  const editing = mode === 'edit';
  const subject = subjects.find((row) => row._id === form.subjectId);
  return definedOnly({
    day: form.day, period: typedNumberOr(form.period, 1), classId: form.classId, subjectId: optionalChoice(form.subjectId, editing),
    subjectName: optionalText(subject ? text(subject.name) : form.subjectName, editing), teacherName: optionalText(form.teacherName, editing),
    room: optionalText(form.room, editing), startTime: optionalChoice(form.startTime, editing), endTime: optionalChoice(form.endTime, editing), notes: optionalText(form.notes, editing),
  });
}

/** "08:00–08:40", a missing side as "?", "—" when both are missing. */
export function timeRange(row: Row): string {
  const start = text(row.startTime);
  const end = text(row.endTime);
  if (!start && !end) return '—';
  return `${start || '?'}–${end || '?'}`;
}
