import { communicationsCreate, communicationsDelete, communicationsGet, communicationsGetStats, communicationsUpdate, type CommunicationsStats, type JsonObject, type StoredDocument } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<CommunicationsStats>;

export const getCommunicationsRecords = (filters?: JsonObject | null) => envelopeOf(communicationsGet({ filters: optional(filters) }), readDocuments);
export const createCommunicationsRecord = (input: JsonObject) => envelopeOf(communicationsCreate({ input }), readDocument<StoredDocument>);
export const updateCommunicationsRecord = (recordId: string, input: JsonObject) => envelopeOf(communicationsUpdate({ recordId, input }), readDocument<StoredDocument>);
export const deleteCommunicationsRecord = (recordId: string) => envelopeOf(communicationsDelete({ recordId }), readAnything);
export const getCommunicationsStats = () => envelopeOf(communicationsGetStats(), readStats);
