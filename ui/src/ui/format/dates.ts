// Dates as display text in the school's chosen order ("dmy" DD/MM/YYYY,
// "mdy" MM/DD/YYYY, "ymd" YYYY-MM-DD), with a 24-hour time where a moment
// matters. Every screen formats through these, so one screen never mixes two
// orders. Pure; local time.

export type DateOrder = 'dmy' | 'mdy' | 'ymd';

/** The stored setting as an order; anything else is the default, DD/MM/YYYY. */
export function dateOrderOf(value: unknown): DateOrder {
  return value === 'mdy' || value === 'ymd' ? value : 'dmy';
}

function toDate(value: unknown): Date | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  if (typeof value === 'string' && value.trim() === '') return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

const two = (n: number) => String(n).padStart(2, '0');

/** The day in the school's order; "—" for a missing or unreadable date. */
export function formatDate(value: unknown, order: DateOrder): string {
  const date = toDate(value);
  if (!date) return '—';
  const [d, m, y] = [two(date.getDate()), two(date.getMonth() + 1), String(date.getFullYear())];
  if (order === 'ymd') return `${y}-${m}-${d}`;
  return order === 'mdy' ? `${m}/${d}/${y}` : `${d}/${m}/${y}`;
}

/** The day and the time of day (HH:MM); "—" for a missing or unreadable date. */
export function formatDateTime(value: unknown, order: DateOrder): string {
  const date = toDate(value);
  if (!date) return '—';
  return `${formatDate(date, order)} ${two(date.getHours())}:${two(date.getMinutes())}`;
}
