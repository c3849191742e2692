// The readers the welfare call functions check their answers with.
import { isRecord, readDocument, readListOf, type Reader, type Row } from '../../api/answers';

export type StoredRow = Row & { _id: string };

export const readStoredRow: Reader<StoredRow> = (value) => readDocument<StoredRow>(value);
export const readStoredRows: Reader<StoredRow[]> = readListOf(readStoredRow);

/** Figures: an object whose every member is a number. */
export const readFigures: Reader<Record<string, number>> = (value) => {
  if (!isRecord(value)) return null;
  return Object.values(value).every((member) => typeof member === 'number') ? (value as Record<string, number>) : null;
};
