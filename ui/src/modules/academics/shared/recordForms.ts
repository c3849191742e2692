// How the academic pages read rows and build what Save sends. A new record
// leaves empty fields out; an edit sends null for a text the user emptied or
// a select set back to "None", so saving clears the stored value.
import type { JsonObject, JsonValue } from '../../../api/commands.generated';
import { text } from '../../../ui/format/recordText';

export type FormMode = 'new' | 'edit';

export const shown = (value: unknown) => (typeof value === 'string' && value !== '' ? value : typeof value === 'number' ? String(value) : '—');
export const dateOf = (value: unknown) => text(value).slice(0, 10);

/** A trimmed text field: the text, else left out (new) or null (edit). */
export function optionalText(value: string, mode: FormMode): JsonValue | undefined {
  const trimmed = value.trim();
  if (trimmed) return trimmed;
  return mode === 'edit' ? null : undefined;
}

/** A select whose "None" is the empty value; the same rule as a text. */
export function optionalChoice(value: string, mode: FormMode): JsonValue | undefined {
  if (value) return value;
  return mode === 'edit' ? null : undefined;
}

/** A number field: the number, else left out (new) or null (edit). */
export function optionalNumber(value: string, mode: FormMode): JsonValue | undefined {
  const number = value.trim() === '' ? Number.NaN : Number(value);
  if (Number.isFinite(number)) return number;
  return mode === 'edit' ? null : undefined;
}

/** The number typed, or `fallback` when it is 0, empty or not a number. */
export function numberOr(value: string, fallback: number): number {
  const number = Number(value);
  return Number.isFinite(number) && number !== 0 && value.trim() !== '' ? number : fallback;
}

/** The payload without the members left out. */
export function payloadOf(values: Record<string, JsonValue | undefined>): JsonObject {
  const kept: JsonObject = {};
  for (const [key, value] of Object.entries(values)) if (value !== undefined) kept[key] = value;
  return kept;
}

/** Rows in which any search field contains the trimmed, lower-cased search. */
export function searched<T>(rows: readonly T[], fields: (row: T) => readonly string[], search: string): T[] {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...rows];
  return rows.filter((row) => fields(row).some((value) => value.toLowerCase().includes(needle)));
}

/** A label table's label, else the stored text. */
export function labelOf(labels: readonly (readonly [string, string])[], value: unknown): string {
  return labels.find(([key]) => key === value)?.[1] ?? text(value);
}

/** A filter value as sent: left out when "all". */
export const filterOf = (values: Record<string, string>): JsonObject =>
  payloadOf(Object.fromEntries(Object.entries(values).map(([key, value]) => [key, value === 'all' ? undefined : value])));
