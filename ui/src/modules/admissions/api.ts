import { envelopeOf, isRecord, readAnything, readFigures, readStoredRow, readStoredRows, type Reader, type StoredRow } from '../../api/answers';
import { optional } from '../../api/call';
import {
  admissionsCreate, admissionsDelete, admissionsEnroll, admissionsGet, admissionsGetStats, admissionsUpdate, type JsonObject,
} from '../../api/commands.generated';

const readEnrolment: Reader<{ admission: StoredRow; studentId: string }> = (value) =>
  isRecord(value) && typeof value.studentId === 'string' && readStoredRow(value.admission) !== null
    ? (value as { admission: StoredRow; studentId: string })
    : null;

export const getAdmissions = (filters?: JsonObject | null) => envelopeOf(admissionsGet({ filters: optional(filters) }), readStoredRows);
export const createAdmission = (input: JsonObject) => envelopeOf(admissionsCreate({ input }), readStoredRow);
export const updateAdmission = (admissionId: string, input: JsonObject) => envelopeOf(admissionsUpdate({ admissionId, input }), readStoredRow);
export const deleteAdmission = (admissionId: string) => envelopeOf(admissionsDelete({ admissionId }), readAnything);
export const enrollAdmission = (admissionId: string) => envelopeOf(admissionsEnroll({ admissionId }), readEnrolment);
export const getAdmissionsStats = (orgId?: string | null) => envelopeOf(admissionsGetStats({ orgId: optional(orgId) }), readFigures);
