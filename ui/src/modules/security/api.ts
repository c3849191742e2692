import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';
import { securityCreate, securityDelete, securityGet, securityGetStats, securityUpdate, type JsonObject } from '../../api/commands.generated';

export const getSecurityRecords = (filters?: JsonObject | null) => envelopeOf(securityGet({ filters: optional(filters) }), readStoredRows);
export const createSecurityRecord = (input: JsonObject) => envelopeOf(securityCreate({ input }), readStoredRow);
export const updateSecurityRecord = (recordId: string, input: JsonObject) => envelopeOf(securityUpdate({ recordId, input }), readStoredRow);
export const deleteSecurityRecord = (recordId: string) => envelopeOf(securityDelete({ recordId }), readAnything);
export const getSecurityStats = (orgId?: string | null) => envelopeOf(securityGetStats({ orgId: optional(orgId) }), readFigures);
