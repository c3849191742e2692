// The assessment and score dialogs' forms and what their Save sends.
import type { JsonObject } from '../../api/commands.generated';
import { definedOnly } from '../../api/call';
import type { DialogMode } from '../../ui/data/useRecordDialog';
import { optionalChoice, optionalText } from '../../ui/forms/optionalValues';
import { typedNumber } from '../../ui/format/numbers';
import { dayOf, labelOf, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const examKinds = [
  ['ca', 'Continuous assessment'], ['test', 'Test'], ['assignment', 'Assignment'], ['midterm', 'Mid-term'], ['final', 'Final'], ['exam', 'Exam'],
] as const;
export const examStatuses = [
  ['scheduled', 'Scheduled'], ['in_progress', 'In progress'], ['grading', 'Grading'], ['published', 'Published'], ['closed', 'Closed'],
] as const;
/** The least maximum score the program takes, so that every percentage of it is a number. */
export const LEAST_MAX_SCORE = 0.01;

export const examKindLabel = (value: unknown) => labelOf(examKinds, value);

/** The chip's text: the first "_" made a space, each word capitalised. */
export const statusChipText = (value: unknown) =>
  text(value).replace('_', ' ').split(' ').map((word) => (word ? word[0].toUpperCase() + word.slice(1) : word)).join(' ');

export interface ExamForm { title: string; kind: string; status: string; examDate: string; maxScore: string; classId: string; subjectId: string; term: string; notes: string }
export const newExamForm = (today: string): ExamForm => ({
  title: '', kind: 'exam', status: 'scheduled', examDate: today, maxScore: '100', classId: '', subjectId: '', term: '', notes: '',
});
export const examFormOf = (row: Row): ExamForm => ({
  title: text(row.title), kind: text(row.kind) || 'exam', status: text(row.status) || 'scheduled', examDate: dayOf(row.examDate),
  maxScore: typeof row.maxScore === 'number' ? String(row.maxScore) : '100', classId: text(row.classId), subjectId: text(row.subjectId),
  term: text(row.term), notes: text(row.notes),
});
export const canSaveExam = (form: ExamForm) => form.title.trim() !== '' && form.examDate !== '';
export function examInput(form: ExamForm, level: string, mode: DialogMode): JsonObject {
  const editing = mode === 'edit';
  return definedOnly({
    title: form.title.trim(), kind: form.kind, status: form.status, examDate: form.examDate, educationLevel: level,
    classId: optionalChoice(form.classId, editing), subjectId: optionalChoice(form.subjectId, editing),
    term: optionalText(form.term, editing), notes: optionalText(form.notes, editing), maxScore: typedNumber(form.maxScore) ?? undefined,
  });
}

export interface ScoreForm { examId: string; studentId: string; score: string; remarks: string }
export const newScoreForm = (): ScoreForm => ({ examId: '', studentId: '', score: '0', remarks: '' });
export function scoreInput(form: ScoreForm): JsonObject {
  return definedOnly({
    examId: form.examId, studentId: form.studentId, score: typedNumber(form.score) ?? 0, remarks: optionalText(form.remarks, false),
  });
}
