// How the record pages read loosely typed stored documents: a member as
// display text, a search over several members, and the UTC date.
export type Row = Record<string, unknown>;

/** A text or number member as text; anything else is the empty text. */
export function text(row: Row, key: string): string {
  const value = row[key];
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

/** The member as text, or "—" when it is empty. */
export const orDash = (value: string): string => (value.trim() === '' ? '—' : value);

/** The first letter in capitals: "active" reads "Active". */
export const capitalise = (value: string): string => (value ? value[0].toUpperCase() + value.slice(1) : value);

/** The trimmed, lower-cased query is in one of the members (all rows for an empty query). */
export function matchesSearch(row: Row, query: string, keys: readonly string[]): boolean {
  const needle = query.trim().toLowerCase();
  if (!needle) return true;
  return keys.some((key) => text(row, key).toLowerCase().includes(needle));
}

/** Today's date in UTC as YYYY-MM-DD. */
export const todayUtc = (now = new Date()): string => now.toISOString().slice(0, 10);

/**
 * A form's optional text for a save: trimmed; when empty, a new record leaves
 * it out and an edited one sends null, so the stored value is cleared.
 */
export function optionalText(value: string, editing: boolean): string | null | undefined {
  const trimmed = value.trim();
  if (trimmed) return trimmed;
  return editing ? null : undefined;
}
