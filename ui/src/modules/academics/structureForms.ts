// The subject and structure dialogs' forms and what their Save sends.
import type { JsonObject } from '../../api/commands.generated';
import { labelOf, optionalChoice, optionalNumber, optionalText, payloadOf, type FormMode } from './shared/recordForms';
import { text } from '../../ui/format/recordText';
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
export function subjectInput(form: SubjectForm, level: string, mode: FormMode): JsonObject {
  return payloadOf({
    name: form.name.trim(), code: optionalText(form.code, mode), department: optionalText(form.department, mode),
    faculty: optionalText(form.faculty, mode), teacherName: optionalText(form.teacherName, mode), notes: optionalText(form.notes, mode),
    educationLevel: level, credits: optionalNumber(form.credits, mode),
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
export function structureInput(form: StructureForm, nodes: readonly Row[], level: string, mode: FormMode): JsonObject {
  const parent = nodes.find((node) => node._id === form.parentId);
  const parentName = parent ? text(parent.name) : form.parentId ? form.parentName.trim() : '';
  return payloadOf({
    name: form.name.trim(), kind: form.kind, code: optionalText(form.code, mode), parentId: optionalChoice(form.parentId, mode),
    parentName: optionalText(parentName, mode), headName: optionalText(form.headName, mode), duration: optionalText(form.duration, mode),
    credits: optionalNumber(form.credits, mode), notes: optionalText(form.notes, mode), educationLevel: level,
  });
}
