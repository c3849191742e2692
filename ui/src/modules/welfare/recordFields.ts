// How the welfare pages read the loose records the commands answer and build
// what they send back: texts, the students of the active level, the search
// over a row's fields, and the optional fields of a payload.
import type { JsonObject, JsonValue } from '../../api/commands.generated';
import { normalizeEducationLevel } from '../school/level/educationLevels';

export type Row = Record<string, unknown>;

/** The value when it is a text, else the empty text. */
export const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A number shown as it came, 0 for anything else. */
export const count = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

export const rowsOf = (data: unknown): Row[] => (Array.isArray(data) ? (data as Row[]) : []);

/** The text with its first letter in upper case. */
export const capitalised = (value: unknown): string => {
  const shown = text(value);
  return shown ? shown[0].toUpperCase() + shown.slice(1) : '';
};

/** Today's date in UTC, as the date inputs and the native side write it. */
export { todayUtc } from '../../ui/format/recordText';

/** The students whose level, read as one of the three (anything else is primary), is `level`. */
export const studentsOfLevel = (students: readonly Row[], level: string): Row[] =>
  students.filter((student) => normalizeEducationLevel(student.educationLevel) === level);

/** True when the trimmed, lower-cased search occurs in one of the texts; an empty search matches. */
export function matchesSearch(search: string, texts: readonly string[]): boolean {
  const needle = search.trim().toLowerCase();
  if (!needle) return true;
  return texts.some((value) => value.toLowerCase().includes(needle));
}

/** "First Last", a missing part counting as empty. */
export const studentName = (row: Row, first = 'studentFirstName', last = 'studentLastName'): string =>
  `${text(row[first])} ${text(row[last])}`;

/**
 * Sets the optional text fields of a payload: trimmed and left out when empty
 * on a new record; on an edit, a field the record had and the user emptied
 * is sent as null, so saving clears it.
 */
export function putOptionalTexts<Form extends object>(
  payload: JsonObject,
  form: Form,
  keys: readonly (keyof Form & string)[],
  original: Form | null,
  trim = true,
): JsonObject {
  for (const key of keys) {
    const raw = text((form as Row)[key]);
    const value: JsonValue = trim ? raw.trim() : raw;
    if (value) payload[key] = value;
    else if (original && text((original as Row)[key]).trim()) payload[key] = null;
  }
  return payload;
}
