// How the record pages read loosely typed stored documents: a member as
// display text or by its label, a search over several members, a stored
// day, and the UTC date.
import { isRecord, type Row } from '../../api/answers';

/** A text or number as text; anything else (absent, null, an object) is the empty text. */
export function text(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

/** A member that holds an object, or an empty one, so nested settings read without a check at each step. */
export const recordOf = (value: unknown): Row => (isRecord(value) ? value : {});

/** A stored id as text: a text (or number) as it is, an object id by its `$oid`, else the empty text. */
export const idText = (value: unknown): string => text(value) || text(recordOf(value).$oid);

/** A command's list answer as rows; anything but an array is no row. */
export const rowsOf = (data: unknown): Row[] => (Array.isArray(data) ? (data as Row[]) : []);

/** The member as text, or "—" when it is empty (absent, blank, not a text or number). */
export const orDash = (value: unknown): string => {
  const shown = text(value);
  return shown.trim() === '' ? '—' : shown;
};

/** The first letter in capitals: "active" reads "Active". */
export const capitalise = (value: unknown): string => {
  const shown = text(value);
  return shown ? shown[0].toUpperCase() + shown.slice(1) : shown;
};

/** The trimmed, lower-cased query is in one of the values read as text (everything matches an empty query). */
export function matchesSearch(query: string, values: readonly unknown[]): boolean {
  const needle = query.trim().toLowerCase();
  if (!needle) return true;
  return values.some((value) => text(value).toLowerCase().includes(needle));
}

/** The rows a search box keeps: those whose `valuesOf` match the query by `matchesSearch`. */
export function searched<T>(rows: readonly T[], query: string, valuesOf: (row: T) => readonly unknown[]): T[] {
  return rows.filter((row) => matchesSearch(query, valuesOf(row)));
}

/** A stored value by its label table ([value, label] pairs); a value the table lacks as its own text. */
export function labelOf(labels: readonly (readonly [string, string])[], value: unknown): string {
  return labels.find(([key]) => key === value)?.[1] ?? text(value);
}

/** The calendar day a stored date text begins with (its first ten characters, "YYYY-MM-DD"). */
export const dayOf = (value: unknown): string => text(value).slice(0, 10);

/**
 * A moment's calendar day in UTC as YYYY-MM-DD, today's by default: the day
 * that stored dates, date fields' defaults and file names use. Where the
 * user's own day is meant (their birthday, a leave request), `localToday`.
 */
export const todayUtc = (now = new Date()): string => now.toISOString().slice(0, 10);
