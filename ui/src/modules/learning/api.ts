import { envelopeOf, readAnything, readRecord } from '../../api/answers';
import { optional } from '../../api/call';
import { lmsCreate, lmsDelete, lmsGet, lmsGetStats, lmsUpdate, type JsonObject } from '../../api/commands.generated';
import { readAcademicRecord, readAcademicRecords } from '../academics/api';

export const getLearningItems = (filters?: JsonObject | null) => envelopeOf(lmsGet({ filters: optional(filters) }), readAcademicRecords);
export const createLearningItem = (input: JsonObject) => envelopeOf(lmsCreate({ input }), readAcademicRecord);
export const updateLearningItem = (itemId: string, input: JsonObject) => envelopeOf(lmsUpdate({ itemId, input }), readAcademicRecord);
export const deleteLearningItem = (itemId: string) => envelopeOf(lmsDelete({ itemId }), readAnything);
export const getLearningStats = () => envelopeOf(lmsGetStats(), readRecord);
