// The admissions page's rules: status labels and chip colours, the actions a
// row offers by its status, the dialog's form and the payload it sends, and
// the search.
import type { ChipProps } from '@mui/material';
import type { JsonObject } from '../../api/commands.generated';
import { matchesSearch, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const admissionStatuses: readonly (readonly [status: string, label: string, colour: ChipProps['color']])[] = [
  ['pending', 'Pending', 'default'],
  ['interview', 'Interview', 'info'],
  ['accepted', 'Accepted', 'success'],
  ['rejected', 'Rejected', 'error'],
  ['waitlisted', 'Waitlisted', 'warning'],
  ['enrolled', 'Enrolled', 'primary'],
];

/** The chip of a status: its label and colour, or the text itself on a default chip. */
export function statusChipOf(status: unknown): { label: string; colour: ChipProps['color'] } {
  const known = admissionStatuses.find(([value]) => value === status);
  return known ? { label: known[1], colour: known[2] } : { label: text(status), colour: 'default' };
}

export interface RowActionSet {
  decide: boolean;
  enrol: boolean;
  edit: boolean;
}

export function rowActionsOf(status: unknown): RowActionSet {
  const value = text(status);
  return {
    decide: value === 'pending' || value === 'interview' || value === 'waitlisted',
    enrol: value === 'accepted',
    edit: value !== 'enrolled',
  };
}

export interface AdmissionForm {
  firstName: string;
  lastName: string;
  dateOfBirth: string;
  gender: string;
  guardianName: string;
  guardianPhone: string;
  guardianEmail: string;
  previousSchool: string;
  programApplied: string;
  interviewDate: string;
  notes: string;
  status: string;
}

const textFields = ['dateOfBirth', 'gender', 'guardianName', 'guardianPhone', 'guardianEmail', 'previousSchool', 'programApplied', 'interviewDate', 'notes'] as const;

export const newAdmissionForm = (): AdmissionForm => ({
  firstName: '', lastName: '', dateOfBirth: '', gender: '', guardianName: '', guardianPhone: '', guardianEmail: '',
  previousSchool: '', programApplied: '', interviewDate: '', notes: '', status: 'pending',
});

export function admissionFormOf(row: Row): AdmissionForm {
  const form = newAdmissionForm();
  for (const key of textFields) form[key] = text(row[key]);
  return { ...form, firstName: text(row.firstName), lastName: text(row.lastName), status: text(row.status) };
}

export const canSaveAdmission = (form: AdmissionForm) => form.firstName.trim() !== '' && form.lastName.trim() !== '';

/** Every field as it stands, the active level, and no empty gender or interview date. */
export function admissionPayload(form: AdmissionForm, level: string, editing: boolean): JsonObject {
  const payload: JsonObject = { ...form, educationLevel: level, status: editing ? form.status : 'pending' };
  if (!form.gender) delete payload.gender;
  if (!form.interviewDate) delete payload.interviewDate;
  return payload;
}

export const searchAdmissions = (rows: readonly Row[], search: string): Row[] =>
  rows.filter((row) => matchesSearch(search, [text(row.applicationNumber), text(row.firstName), text(row.lastName), text(row.guardianName)]));

/** A cell's text: "—" when the value is missing or null; an empty text stays empty. */
export const cellText = (value: unknown): string => (value === undefined || value === null ? '—' : text(value));
