import { communicationsCreate, communicationsDelete, communicationsGet, communicationsGetStats, communicationsUpdate, type CommunicationsStats, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<CommunicationsStats>;

export const getCommunicationsRecords = (filters?: JsonObject | null) => envelopeOf(communicationsGet({ filters: optional(filters) }), readStoredRows);
export const createCommunicationsRecord = (input: JsonObject) => envelopeOf(communicationsCreate({ input }), readStoredRow);
export const updateCommunicationsRecord = (recordId: string, input: JsonObject) => envelopeOf(communicationsUpdate({ recordId, input }), readStoredRow);
export const deleteCommunicationsRecord = (recordId: string) => envelopeOf(communicationsDelete({ recordId }), readAnything);
export const getCommunicationsStats = () => envelopeOf(communicationsGetStats(), readStats);
