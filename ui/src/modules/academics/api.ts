import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Row } from '../../api/answers';
import { optional } from '../../api/call';
import {
  academicsCreateProgramme, academicsCreateSubject, academicsDeleteProgramme, academicsDeleteSubject, academicsGetProgrammes,
  academicsGetStats, academicsGetSubjects, academicsUpdateProgramme, academicsUpdateSubject, type JsonObject,
} from '../../api/commands.generated';

/** A stored academic record: its `_id` beside whatever else it holds. */
export type AcademicRecord = Row & { _id: string };
export const readAcademicRecord = (value: unknown) => readDocument<AcademicRecord>(value);
export const readAcademicRecords = readListOf(readAcademicRecord);

export const getProgrammes = (filters?: JsonObject | null) => envelopeOf(academicsGetProgrammes({ filters: optional(filters) }), readAcademicRecords);
export const createProgramme = (input: JsonObject) => envelopeOf(academicsCreateProgramme({ input }), readAcademicRecord);
export const updateProgramme = (programmeId: string, input: JsonObject) => envelopeOf(academicsUpdateProgramme({ programmeId, input }), readAcademicRecord);
export const deleteProgramme = (programmeId: string) => envelopeOf(academicsDeleteProgramme({ programmeId }), readAnything);
export const getSubjects = (filters?: JsonObject | null) => envelopeOf(academicsGetSubjects({ filters: optional(filters) }), readAcademicRecords);
export const createSubject = (input: JsonObject) => envelopeOf(academicsCreateSubject({ input }), readAcademicRecord);
export const updateSubject = (subjectId: string, input: JsonObject) => envelopeOf(academicsUpdateSubject({ subjectId, input }), readAcademicRecord);
export const deleteSubject = (subjectId: string) => envelopeOf(academicsDeleteSubject({ subjectId }), readAnything);
export const getAcademicsStats = (orgId?: string | null) => envelopeOf(academicsGetStats({ orgId: optional(orgId) }), readRecord);
