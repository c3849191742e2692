import { envelopeOf, readAnything, readRecord } from '../../api/answers';
import { optional } from '../../api/call';
import {
  examsCreate, examsDelete, examsDeleteResult, examsGet, examsGetResults, examsGetStats, examsUpdate, examsUpsertResult, type JsonObject,
} from '../../api/commands.generated';
import { readAcademicRecord, readAcademicRecords } from '../academics/api';

export const getExams = (filters?: JsonObject | null) => envelopeOf(examsGet({ filters: optional(filters) }), readAcademicRecords);
export const createExam = (input: JsonObject) => envelopeOf(examsCreate({ input }), readAcademicRecord);
export const updateExam = (examId: string, input: JsonObject) => envelopeOf(examsUpdate({ examId, input }), readAcademicRecord);
export const deleteExam = (examId: string) => envelopeOf(examsDelete({ examId }), readAnything);
export const getExamResults = (filters?: JsonObject | null) => envelopeOf(examsGetResults({ filters: optional(filters) }), readAcademicRecords);
export const upsertExamResult = (input: JsonObject) => envelopeOf(examsUpsertResult({ input }), readAcademicRecord);
export const deleteExamResult = (resultId: string) => envelopeOf(examsDeleteResult({ resultId }), readAnything);
export const getExamStats = () => envelopeOf(examsGetStats(), readRecord);
