// The health page's rules: the record types and their labels, the form of a
// record, the payload it sends and the search.
import type { JsonObject } from '../../api/commands.generated';
import { putOptionalTexts, studentName } from '../welfare/recordFields';
import { matchesSearch, text, todayUtc } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const healthTypes: readonly (readonly [type: string, label: string])[] = [
  ['clinic_visit', 'Clinic visit'],
  ['immunization', 'Immunization'],
  ['chronic_condition', 'Chronic condition'],
  ['medication', 'Medication'],
  ['emergency', 'Emergency'],
];

export const healthTypeLabel = (type: unknown): string => healthTypes.find(([value]) => value === type)?.[1] ?? '';

export interface HealthForm {
  studentId: string;
  type: string;
  title: string;
  recordDate: string;
  notes: string;
  diagnosis: string;
  treatment: string;
  medication: string;
  allergy: string;
  vaccineName: string;
  dose: string;
  nextDueDate: string;
  severity: string;
  provider: string;
}

const optionalTexts = ['notes', 'diagnosis', 'treatment', 'medication', 'allergy', 'vaccineName', 'dose', 'provider'] as const;

export const newHealthForm = (): HealthForm => ({
  studentId: '', type: 'clinic_visit', title: '', recordDate: todayUtc(), notes: '', diagnosis: '', treatment: '', medication: '',
  allergy: '', vaccineName: '', dose: '', nextDueDate: '', severity: 'medium', provider: '',
});

export function healthFormOf(row: Row): HealthForm {
  const form = newHealthForm();
  for (const key of optionalTexts) form[key] = text(row[key]);
  return {
    ...form,
    studentId: text(row.studentId), type: text(row.type), title: text(row.title),
    recordDate: text(row.recordDate).slice(0, 10) || todayUtc(), nextDueDate: text(row.nextDueDate).slice(0, 10),
    severity: text(row.severity) || 'medium',
  };
}

export const canSaveHealth = (form: HealthForm) => form.studentId !== '' && form.title.trim() !== '';

/** On an edit, an optional field the user emptied goes as null so that saving clears it. */
export function healthPayload(form: HealthForm, original: HealthForm | null): JsonObject {
  const payload: JsonObject = { studentId: form.studentId, type: form.type, title: form.title.trim(), recordDate: form.recordDate, severity: form.severity };
  putOptionalTexts(payload, form, optionalTexts, original);
  putOptionalTexts(payload, form, ['nextDueDate'], original, false);
  return payload;
}

export const searchHealthRecords = (rows: readonly Row[], search: string): Row[] =>
  rows.filter((row) => matchesSearch(search, [studentName(row), text(row.studentNumber), text(row.title), healthTypeLabel(row.type)]));
