import { alumniCreate, alumniDelete, alumniGet, alumniGetStats, alumniUpdate, type AlumniStats, type JsonObject, type StoredDocument } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<AlumniStats>;

export const getAlumniRecords = (filters?: JsonObject | null) => envelopeOf(alumniGet({ filters: optional(filters) }), readDocuments);
export const createAlumniRecord = (input: JsonObject) => envelopeOf(alumniCreate({ input }), readDocument<StoredDocument>);
export const updateAlumniRecord = (recordId: string, input: JsonObject) => envelopeOf(alumniUpdate({ recordId, input }), readDocument<StoredDocument>);
export const deleteAlumniRecord = (recordId: string) => envelopeOf(alumniDelete({ recordId }), readAnything);
export const getAlumniStats = () => envelopeOf(alumniGetStats(), readStats);
