// Dates as display text in the school's chosen order ("dmy" DD/MM/YYYY,
// "mdy" MM/DD/YYYY, "ymd" YYYY-MM-DD), with a 24-hour time where a moment
// matters. Every screen formats through these (bound to the school's setting
// by `useDateFormat`), so one screen never mixes two orders. Pure; moments in
// local time, calendar days as they are written.

import { daysInMonth } from './days';

export type DateOrder = 'dmy' | 'mdy' | 'ymd';

/** The stored setting as an order; anything else is the default, DD/MM/YYYY. */
export function dateOrderOf(value: unknown): DateOrder {
  return value === 'mdy' || value === 'ymd' ? value : 'dmy';
}

const calendarDay = /^(\d{4})-(\d{2})-(\d{2})/;

function toDate(value: unknown): Date | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  // A bare day is that day wherever the machine is: read as a moment it
  // would be UTC midnight, the day before west of Greenwich.
  const day = typeof value === 'string' && value.length === 10 ? calendarDay.exec(value) : null;
  if (day) {
    const [year, month, date] = [Number(day[1]), Number(day[2]), Number(day[3])];
    if (date < 1 || date > daysInMonth(year, month)) return null;  // no 30 February, no 29th in a common year
    const local = new Date(2000, 0, 1);
    local.setFullYear(year, month - 1, date);  // a year below 100 is that year, not 19xx
    return local;
  }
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

/**
 * A stored day field (a due date, a ceremony, an incident): the day its first
 * ten characters write, also when a time follows, as the pages always showed
 * it; anything else as `formatDate`.
 */
export function formatDay(value: unknown, order: DateOrder): string {
  const day = typeof value === 'string' ? calendarDay.exec(value) : null;
  return formatDate(day ? day[0] : value, order);
}

/** The day and the time of day (HH:MM); "—" for a missing or unreadable date. */
export function formatDateTime(value: unknown, order: DateOrder): string {
  const date = toDate(value);
  if (!date) return '—';
  return `${formatDate(date, order)} ${two(date.getHours())}:${two(date.getMinutes())}`;
}
