import { graduationCreate, graduationDelete, graduationGet, graduationGetStats, graduationUpdate, type GraduationStats, type JsonObject, type StoredDocument } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<GraduationStats>;

export const getGraduationRecords = (filters?: JsonObject | null) => envelopeOf(graduationGet({ filters: optional(filters) }), readDocuments);
export const createGraduationRecord = (input: JsonObject) => envelopeOf(graduationCreate({ input }), readDocument<StoredDocument>);
export const updateGraduationRecord = (recordId: string, input: JsonObject) => envelopeOf(graduationUpdate({ recordId, input }), readDocument<StoredDocument>);
export const deleteGraduationRecord = (recordId: string) => envelopeOf(graduationDelete({ recordId }), readAnything);
export const getGraduationStats = () => envelopeOf(graduationGetStats(), readStats);
