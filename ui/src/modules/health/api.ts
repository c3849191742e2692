import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';
import { healthCreate, healthDelete, healthGet, healthGetStats, healthUpdate, type JsonObject } from '../../api/commands.generated';

export const getHealthRecords = (filters?: JsonObject | null) => envelopeOf(healthGet({ filters: optional(filters) }), readStoredRows);
export const createHealthRecord = (input: JsonObject) => envelopeOf(healthCreate({ input }), readStoredRow);
export const updateHealthRecord = (recordId: string, input: JsonObject) => envelopeOf(healthUpdate({ recordId, input }), readStoredRow);
export const deleteHealthRecord = (recordId: string) => envelopeOf(healthDelete({ recordId }), readAnything);
export const getHealthStats = (orgId?: string | null) => envelopeOf(healthGetStats({ orgId: optional(orgId) }), readFigures);
