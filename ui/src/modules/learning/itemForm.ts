// The learning item dialog's form and what its Save sends.
import type { JsonObject } from '../../api/commands.generated';
import { definedOnly } from '../../api/call';
import type { DialogMode } from '../../ui/data/useRecordDialog';
import { optionalChoice, optionalNumber, optionalText } from '../../ui/forms/optionalValues';
import { dayOf, labelOf, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const itemKinds = [['course', 'Course'], ['assignment', 'Assignment'], ['quiz', 'Quiz'], ['forum', 'Forum'], ['material', 'Material']] as const;
export const itemStatuses = [['draft', 'Draft'], ['published', 'Published'], ['closed', 'Closed']] as const;
export const itemKindLabel = (value: unknown) => labelOf(itemKinds, value);

export interface ItemForm {
  title: string; kind: string; status: string; description: string; classId: string; className: string; subjectId: string; subjectName: string;
  dueDate: string; maxScore: string; contentUrl: string; notes: string;
}
export const newItemForm = (): ItemForm => ({
  title: '', kind: 'course', status: 'draft', description: '', classId: '', className: '', subjectId: '', subjectName: '',
  dueDate: '', maxScore: '', contentUrl: '', notes: '',
});
export const itemFormOf = (row: Row): ItemForm => ({
  title: text(row.title), kind: text(row.kind) || 'course', status: text(row.status) || 'draft', description: text(row.description),
  classId: text(row.classId), className: text(row.className), subjectId: text(row.subjectId), subjectName: text(row.subjectName),
  dueDate: dayOf(row.dueDate), maxScore: typeof row.maxScore === 'number' ? String(row.maxScore) : '', contentUrl: text(row.contentUrl), notes: text(row.notes),
});

const nameOf = (rows: readonly Row[], id: string, typed: string) => {
  const found = rows.find((row) => row._id === id);
  return found ? text(found.name) : typed;
};

export function itemInput(form: ItemForm, classes: readonly Row[], subjects: readonly Row[], level: string, mode: DialogMode): JsonObject {
  const editing = mode === 'edit';
  return definedOnly({
    title: form.title.trim(), kind: form.kind, status: form.status || 'draft', description: optionalText(form.description, editing),
    classId: optionalChoice(form.classId, editing), className: optionalText(form.classId ? nameOf(classes, form.classId, form.className) : '', editing),
    subjectId: optionalChoice(form.subjectId, editing),
    subjectName: optionalText(form.subjectId ? nameOf(subjects, form.subjectId, form.subjectName) : '', editing),
    dueDate: optionalChoice(form.dueDate, editing), maxScore: optionalNumber(form.maxScore, editing), contentUrl: optionalText(form.contentUrl, editing),
    educationLevel: level, notes: optionalText(form.notes, editing),
  });
}
