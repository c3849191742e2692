import { graduationCreate, graduationDelete, graduationGet, graduationGetStats, graduationUpdate, type GraduationStats, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<GraduationStats>;

export const getGraduationRecords = (filters?: JsonObject | null) => envelopeOf(graduationGet({ filters: optional(filters) }), readStoredRows);
export const createGraduationRecord = (input: JsonObject) => envelopeOf(graduationCreate({ input }), readStoredRow);
export const updateGraduationRecord = (recordId: string, input: JsonObject) => envelopeOf(graduationUpdate({ recordId, input }), readStoredRow);
export const deleteGraduationRecord = (recordId: string) => envelopeOf(graduationDelete({ recordId }), readAnything);
export const getGraduationStats = () => envelopeOf(graduationGetStats(), readStats);
