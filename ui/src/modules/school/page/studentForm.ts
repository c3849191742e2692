// The student dialog's form and the input it sends.
import type { EducationLevel, Student } from '../api';
import { matchesSearch, text } from '../../../ui/format/recordText';

export interface StudentForm {
  firstName: string;
  lastName: string;
  classId: string;
  campusId: string;
  guardianName: string;
  guardianPhone: string;
  guardianEmail: string;
  dateOfBirth: string;
  gender: string;
  status: string;
  notes: string;
}

/** A person's gender as stored, with no choice first. */
export const genderChoices = [['', '—'], ['male', 'Male'], ['female', 'Female'], ['other', 'Other']] as const;

export const emptyStudentForm: StudentForm = {
  firstName: '', lastName: '', classId: '', campusId: '', guardianName: '', guardianPhone: '', guardianEmail: '',
  dateOfBirth: '', gender: '', status: 'active', notes: '',
};


export function studentFormOf(student: Student): StudentForm {
  return {
    firstName: text(student.firstName), lastName: text(student.lastName), classId: text(student.classId),
    campusId: text(student.campusId), guardianName: text(student.guardianName), guardianPhone: text(student.guardianPhone),
    guardianEmail: text(student.guardianEmail), dateOfBirth: text(student.dateOfBirth), gender: text(student.gender),
    status: text(student.status) || 'active', notes: text(student.notes),
  };
}

/** The names as typed; empty optional texts are left out. */
export function studentInput(form: StudentForm, level: EducationLevel): Record<string, string> {
  const input: Record<string, string> = { firstName: form.firstName, lastName: form.lastName, educationLevel: level };
  const optional: (keyof StudentForm)[] = ['classId', 'campusId', 'guardianName', 'guardianPhone', 'guardianEmail', 'dateOfBirth', 'gender', 'status', 'notes'];
  for (const key of optional) if (form[key] !== '') input[key] = form[key];
  return input;
}

/** The name shown for a student: first and last name, as stored. */
export function studentName(student: Student): string {
  return `${text(student.firstName)} ${text(student.lastName)}`.trim() || 'this student';
}

export function studentMatches(student: Student, search: string): boolean {
  return matchesSearch(search, [student.studentNumber, student.firstName, student.lastName, student.className, student.guardianName]);
}
