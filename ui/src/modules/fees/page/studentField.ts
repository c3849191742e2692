import { recordChoices, type FieldSpec } from '../../../ui/forms/FormFields';
import { text } from '../../../ui/format/recordText';
import type { Row } from '../../../api/answers';

const studentLabel = (student: Row) => `${text(student.firstName)} ${text(student.lastName)} (${text(student.studentNumber)})`;

/** The required student choice of a new invoice or scholarship. */
export function studentField<Form extends { studentId: string }>(students: readonly Row[]): FieldSpec<Form> {
  return { key: 'studentId', label: 'Student', required: true, choices: recordChoices(students, { labelOf: studentLabel }) };
}
