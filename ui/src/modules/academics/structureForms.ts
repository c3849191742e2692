// The subject and structure dialogs' forms and what their Save sends.
import type { JsonObject } from '../../api/commands.generated';
import { definedOnly } from '../../api/call';
import type { DialogMode } from '../../ui/data/useRecordDialog';
import { optionalChoice, optionalNumber, optionalText } from '../../ui/forms/optionalValues';
import { labelOf, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const structureKinds = [['faculty', 'Faculty'], ['department', 'Department'], ['programme', 'Programme'], ['course', 'Course']] as const;
export const structureKindLabel = (value: unknown) => labelOf(structureKinds, value);
const numberText = (value: unknown) => (typeof value === 'number' ? String(value) : '');

export interface SubjectForm { name: string; code: string; credits: string; department: string; teacherName: string; notes: string; faculty: string }
export const newSubjectForm = (): SubjectForm => ({ name: '', code: '', credits: '', department: '', teacherName: '', notes: '', faculty: '' });
export const subjectFormOf = (row: Row): SubjectForm => ({
  name: text(row.name), code: text(row.code), credits: numberText(row.credits), department: text(row.department),
  teacherName: text(row.teacherName), notes: text(row.notes), faculty: text(row.faculty),
});
export function subjectInput(form: SubjectForm, level: string, mode: DialogMode): JsonObject {
  const editing = mode === 'edit';
  return definedOnly({
    name: form.name.trim(), code: optionalText(form.code, editing), department: optionalText(form.department, editing),
    faculty: optionalText(form.faculty, editing), teacherName: optionalText(form.teacherName, editing), notes: optionalText(form.notes, editing),
    educationLevel: level, credits: optionalNumber(form.credits, editing),
  });
}

export interface StructureForm {
  name: string; kind: string; code: string; parentId: string; parentName: string; headName: string; duration: string; credits: string; notes: string;
}
export const newStructureForm = (level: string): StructureForm => ({
  name: '', kind: level === 'tertiary' ? 'faculty' : 'programme', code: '', parentId: '', parentName: '', headName: '', duration: '', credits: '', notes: '',
});
export const structureFormOf = (row: Row): StructureForm => ({
  name: text(row.name), kind: text(row.kind) || 'programme', code: text(row.code), parentId: text(row.parentId), parentName: text(row.parentName),
  headName: text(row.headName), duration: text(row.duration), credits: numberText(row.credits), notes: text(row.notes),
});
export function structureInput(form: StructureForm, nodes: readonly Row[], level: string, mode: DialogMode): JsonObject {
  const editing = mode === 'edit';
  const parent = nodes.find((node) => node._id === form.parentId);
  const parentName = parent ? text(parent.name) : form.parentId ? form.parentName.trim() : '';
  return definedOnly({
    name: form.name.trim(), kind: form.kind, code: optionalText(form.code, editing), parentId: optionalChoice(form.parentId, editing),
    parentName: optionalText(parentName, editing), headName: optionalText(form.headName, editing), duration: optionalText(form.duration, editing),
    credits: optionalNumber(form.credits, editing), notes: optionalText(form.notes, editing), educationLevel: level,
  });
}
