// The periods the finance views ask for, in the device's local time. The
// native side reads each bound as an instant (ISO text with milliseconds) and
// takes the end to the last millisecond of its UTC day.
import type { Period } from './records';

export type DashboardPreset = 'today' | 'week' | 'month' | 'year' | 'custom';
export type ReportRange = 'all' | 'month' | 'quarter' | 'year' | 'custom';

export const dashboardPresets: readonly { id: DashboardPreset; label: string }[] = [
  { id: 'today', label: 'Today' },
  { id: 'week', label: 'This Week' },
  { id: 'month', label: 'This Month' },
  { id: 'year', label: 'This Year' },
  { id: 'custom', label: 'Custom' },
];

export const reportRanges: readonly { id: ReportRange; label: string }[] = [
  { id: 'all', label: 'All Time' },
  { id: 'month', label: 'This Month' },
  { id: 'quarter', label: 'This Quarter' },
  { id: 'year', label: 'This Year' },
  { id: 'custom', label: 'Custom Range' },
];

/** The two date inputs of a custom range, as the inputs hold them (YYYY-MM-DD). */
export interface CustomDates {
  start: string;
  end: string;
}

const at = (year: number, month: number, day: number, h = 0, m = 0, s = 0, ms = 0) => new Date(year, month, day, h, m, s, ms);

/** The first and last moment of the current calendar month, local time. */
export function currentMonth(now: Date): Period {
  return { start: at(now.getFullYear(), now.getMonth(), 1), end: at(now.getFullYear(), now.getMonth() + 1, 0, 23, 59, 59) };
}

/** A custom start date: its day at 00:00 UTC. Null while the input is empty or unreadable. */
export function customStart(text: string): Date | null {
  const date = new Date(text);
  return text && !Number.isNaN(date.getTime()) ? date : null;
}

/** A custom end date: read as 00:00 UTC, then taken to 23:59:59.999 local time. */
export function customEnd(text: string): Date | null {
  const date = customStart(text);
  if (!date) return null;
  date.setHours(23, 59, 59, 999);
  return date;
}

/** Both custom dates set and the start not later than the end. */
export function customRangeValid({ start, end }: CustomDates): boolean {
  const from = customStart(start);
  const to = customStart(end);
  return from !== null && to !== null && from.getTime() <= to.getTime();
}

export function customPeriod(dates: CustomDates): Period | null {
  if (!customRangeValid(dates)) return null;
  return { start: customStart(dates.start) as Date, end: customEnd(dates.end) as Date };
}

/** The dashboard's period for a preset; a custom preset without valid dates has none. */
export function presetPeriod(preset: DashboardPreset, now: Date, custom?: CustomDates): Period | null {
  const year = now.getFullYear();
  const month = now.getMonth();
  const day = now.getDate();
  switch (preset) {
    case 'today':
      return { start: at(year, month, day), end: at(year, month, day, 23, 59, 59) };
    case 'week': {
      const sunday = day - now.getDay();
      return { start: at(year, month, sunday), end: at(year, month, sunday + 6, 23, 59, 59, 999) };
    }
    case 'month':
      return currentMonth(now);
    case 'year':
      return { start: at(year, 0, 1), end: at(year, 11, 31, 23, 59, 59) };
    case 'custom':
      return custom ? customPeriod(custom) : null;
  }
}

/** The period just before: it ends 1 ms before the start and is as long. */
export function priorPeriod({ start, end }: Period): Period {
  const priorEnd = start.getTime() - 1;
  return { start: new Date(priorEnd - (end.getTime() - start.getTime())), end: new Date(priorEnd) };
}

/**
 * The reports' period. "All Time" asks from the epoch to now, so the native
 * summary covers every record instead of falling back to the current month;
 * the other presets run from their first day to now.
 */
export function reportPeriod(range: ReportRange, now: Date, custom?: CustomDates): Period | null {
  const year = now.getFullYear();
  switch (range) {
    case 'all':
      return { start: new Date(0), end: now };
    case 'month':
      return { start: at(year, now.getMonth(), 1), end: now };
    case 'quarter':
      return { start: at(year, now.getMonth() - (now.getMonth() % 3), 1), end: now };
    case 'year':
      return { start: at(year, 0, 1), end: now };
    case 'custom':
      return custom ? customPeriod(custom) : null;
  }
}

/** "01/03/2024 - 31/03/2024" in the school's order, or the invitation to choose. */
export function periodLabel(period: Period | null, formatDate: (value: Date) => string): string {
  return period ? `${formatDate(period.start)} - ${formatDate(period.end)}` : 'Select date range';
}

const shortDate = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', year: 'numeric' });

/** A date as en-US short text for the saved reports, or a dash when it does not read. */
export function shortDateText(value: unknown): string {
  if (typeof value !== 'string' && typeof value !== 'number') return '—';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '—' : shortDate.format(date);
}
