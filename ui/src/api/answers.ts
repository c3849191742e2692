// Answers are checked where they enter the pages: a call function names the
// shape it expects, and an answer of another shape becomes a failure with a
// text instead of a value the page would trust blindly.
import type { ApiResponse } from './envelope';
import { isApiResponse } from './envelope';

/** Reads an untyped value as T, or answers null when it has another shape. */
export type Reader<T> = (value: unknown) => T | null;

export const UNEXPECTED_ANSWER = 'The desktop backend sent an answer in an unexpected shape';

/** A stored document or answer record read loosely, member by member. */
export type Row = Record<string, unknown>;

export const isRecord = (value: unknown): value is Row => !!value && typeof value === 'object' && !Array.isArray(value);

/** A plain object, as it came. */
export const readRecord: Reader<Row> = (value) => (isRecord(value) ? value : null);

/** A list whose every entry reads; one entry of another shape fails the list. */
export function readListOf<T>(readEntry: Reader<T>): Reader<T[]> {
  return (value) => {
    if (!Array.isArray(value)) return null;
    const read: T[] = [];
    for (const entry of value) {
      const one = readEntry(entry);
      if (one === null) return null;
      read.push(one);
    }
    return read;
  };
}

/** A record that carries a text `_id`, the mark of every stored document. */
export function readDocument<T extends { _id: string }>(value: unknown): T | null {
  return isRecord(value) && typeof value._id === 'string' ? (value as T) : null;
}

/** A stored document read loosely: its members beside its text `_id`. */
export type StoredRow = Row & { _id: string };

export const readStoredRow: Reader<StoredRow> = (value) => readDocument<StoredRow>(value);
export const readStoredRows: Reader<StoredRow[]> = readListOf(readStoredRow);

/** Figures (a stats answer): an object whose every member is a number. */
export function readFigures<T extends Record<string, number> = Record<string, number>>(value: unknown): T | null {
  return isRecord(value) && Object.values(value).every((member) => typeof member === 'number') ? (value as T) : null;
}

/** Any answer at all; for commands whose data the page does not read. */
export const readAnything: Reader<unknown> = (value) => (value === undefined ? null : value);

/**
 * Checks an envelope and its data. A failed envelope passes unchanged; a
 * successful one whose data does not read becomes a failure.
 */
export function checkedEnvelope<T>(answer: unknown, readData: Reader<T>): ApiResponse<T> {
  if (!isApiResponse(answer)) return { success: false, error: UNEXPECTED_ANSWER };
  if (!answer.success) return { success: false, error: typeof answer.error === 'string' && answer.error ? answer.error : 'Command failed' };
  if (answer.data === undefined || answer.data === null) return { success: true, data: undefined };
  const data = readData(answer.data);
  return data === null ? { success: false, error: UNEXPECTED_ANSWER } : { success: true, data };
}

/** The checked envelope of a call that answers one. */
export async function envelopeOf<T>(answer: Promise<unknown>, readData: Reader<T>): Promise<ApiResponse<T>> {
  return checkedEnvelope(await answer, readData);
}

/** The checked value of a call that answers bare; another shape rejects like a failed call. */
export async function bareOf<T>(answer: Promise<unknown>, read: Reader<T>): Promise<T> {
  const value = read(await answer);
  if (value === null) throw UNEXPECTED_ANSWER;
  return value;
}
