import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';
import { disciplineCreate, disciplineDelete, disciplineGet, disciplineGetStats, disciplineUpdate, type JsonObject } from '../../api/commands.generated';

export const getDisciplineRecords = (filters?: JsonObject | null) => envelopeOf(disciplineGet({ filters: optional(filters) }), readStoredRows);
export const createDisciplineRecord = (input: JsonObject) => envelopeOf(disciplineCreate({ input }), readStoredRow);
export const updateDisciplineRecord = (recordId: string, input: JsonObject) => envelopeOf(disciplineUpdate({ recordId, input }), readStoredRow);
export const deleteDisciplineRecord = (recordId: string) => envelopeOf(disciplineDelete({ recordId }), readAnything);
export const getDisciplineStats = (orgId?: string | null) => envelopeOf(disciplineGetStats({ orgId: optional(orgId) }), readFigures);
