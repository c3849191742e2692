import { alumniCreate, alumniDelete, alumniGet, alumniGetStats, alumniUpdate, type AlumniStats, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<AlumniStats>;

export const getAlumniRecords = (filters?: JsonObject | null) => envelopeOf(alumniGet({ filters: optional(filters) }), readStoredRows);
export const createAlumniRecord = (input: JsonObject) => envelopeOf(alumniCreate({ input }), readStoredRow);
export const updateAlumniRecord = (recordId: string, input: JsonObject) => envelopeOf(alumniUpdate({ recordId, input }), readStoredRow);
export const deleteAlumniRecord = (recordId: string) => envelopeOf(alumniDelete({ recordId }), readAnything);
export const getAlumniStats = () => envelopeOf(alumniGetStats(), readStats);
