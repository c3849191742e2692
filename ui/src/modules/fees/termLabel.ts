// The label of the present term read from the settings alone, shown in the
// fees page until the program's current term (the one it files invoices
// under, which also knows the terms that have begun) has been read: the
// school calendar's entry when the calendar is usable, else the fixed terms,
// trimesters or semesters of the UTC year, in UTC.
import { isRecord } from '../../api/answers';
import { daysInMonth } from '../../ui/format/days';

interface Period {
  start: number;
  end: number;
  label: string;
  current: boolean;
}

const LAST_MILLISECOND_OF_DAY = Date.UTC(1970, 0, 1, 23, 59, 59, 999);

/** A calendar day's first instant in UTC, from a text opening "year-month-day"; null when unreadable. */
function dayStart(value: unknown): number | null {
  if (typeof value !== 'string') return null;
  const pieces = value.trim().slice(0, 10).split('-');
  if (pieces.length < 3) return null;
  const [year, month, day] = pieces.slice(0, 3).map((piece) => (/^\+?\d+$/.test(piece) ? Number(piece) : Number.NaN));
  if (!(day >= 1 && day <= daysInMonth(year, month))) return null;
  const start = new Date(0);
  start.setUTCFullYear(year, month - 1, day);
  const at = start.getTime();
  return Number.isFinite(at) ? at : null;
}

/** The calendar's named periods; null when a named entry has an unreadable date, which makes the calendar unusable. */
function periodsOf(calendar: unknown): Period[] | null {
  if (!Array.isArray(calendar)) return [];
  const periods: Period[] = [];
  for (const entry of calendar) {
    if (!isRecord(entry)) continue;
    const label = typeof entry.name === 'string' ? entry.name.trim() : '';
    if (!label) continue;
    const start = dayStart(entry.startDate);
    const endDay = dayStart(entry.endDate);
    if (start === null || endDay === null) return null;
    const end = endDay + LAST_MILLISECOND_OF_DAY;
    if (end < start) continue;
    periods.push({ start, end, label, current: entry.isCurrent === true });
  }
  return periods;
}

/** The period holding `at`, else the one marked current, the next to start, and the last to end. */
function chosen(periods: readonly Period[], at: number): Period {
  const containing = periods.find((period) => period.start <= at && at <= period.end);
  if (containing) return containing;
  const marked = periods.find((period) => period.current);
  if (marked) return marked;
  const upcoming = periods.reduce<Period | null>((next, period) => (period.start > at && (!next || period.start < next.start) ? period : next), null);
  if (upcoming) return upcoming;
  return periods.reduce((last, period) => (period.end >= last.end ? period : last));
}

type Derived = readonly [lastMonth: number, label: string];

const derivedTerms: Record<string, readonly Derived[]> = {
  terms: [[4, 'Term 1 \u00b7 Jan\u2013Apr'], [8, 'Term 2 \u00b7 May\u2013Aug'], [12, 'Term 3 \u00b7 Sep\u2013Dec']],
  trimesters: [[4, 'Trimester 1 \u00b7 Jan\u2013Apr'], [8, 'Trimester 2 \u00b7 May\u2013Aug'], [12, 'Trimester 3 \u00b7 Sep\u2013Dec']],
  semesters: [[6, 'Semester 1 \u00b7 Jan\u2013Jun'], [12, 'Semester 2 \u00b7 Jul\u2013Dec']],
};

export function currentTermLabel(settings: unknown, now: Date = new Date()): string {
  const periods = periodsOf(isRecord(settings) ? settings.academicCalendar : undefined);
  if (periods && periods.length > 0) return chosen(periods, now.getTime()).label;
  const structure = isRecord(settings) && typeof settings.termStructure === 'string' ? settings.termStructure : 'terms';
  const rows = Object.hasOwn(derivedTerms, structure) ? derivedTerms[structure] : derivedTerms.terms;
  const month = now.getUTCMonth() + 1;
  const [, label] = rows.find(([lastMonth]) => month <= lastMonth) ?? rows[rows.length - 1];
  return `${label} ${now.getUTCFullYear()}`;
}
