import { graduationCreate, graduationDelete, graduationGet, graduationGetStats, graduationUpdate, type GraduationStats, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, readAnything, readRecord, type Reader } from '../../api/answers';
import { readStoredRow, readStoredRows } from '../welfare/readers';
import { optional } from '../../api/call';

const readStats = readRecord as Reader<GraduationStats>;

export const getGraduationRecords = (filters?: JsonObject | null) => envelopeOf(graduationGet({ filters: optional(filters) }), readStoredRows);
export const createGraduationRecord = (input: JsonObject) => envelopeOf(graduationCreate({ input }), readStoredRow);
export const updateGraduationRecord = (recordId: string, input: JsonObject) => envelopeOf(graduationUpdate({ recordId, input }), readStoredRow);
export const deleteGraduationRecord = (recordId: string) => envelopeOf(graduationDelete({ recordId }), readAnything);
export const getGraduationStats = () => envelopeOf(graduationGetStats(), readStats);
