// The label of the present term, shown in the fees page's heading and used as
// the default term of a new structure and invoice: the school calendar's
// entry when one is usable, else the fixed terms or semesters of the year.
import { isRecord } from '../../api/answers';

interface Period {
  start: number;
  end: number;
  label: string;
  current: boolean;
}

function dateOf(value: unknown): Date | null {
  if (typeof value !== 'string' && typeof value !== 'number') return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

function periodsOf(calendar: unknown): Period[] {
  if (!Array.isArray(calendar)) return [];
  const periods: Period[] = [];
  for (const entry of calendar) {
    if (!isRecord(entry)) continue;
    const start = dateOf(entry.startDate);
    const end = dateOf(entry.endDate);
    if (!start || !end) continue;
    end.setHours(23, 59, 59, 999);
    periods.push({ start: start.getTime(), end: end.getTime(), label: String(entry.name ?? ''), current: entry.isCurrent === true });
  }
  return periods;
}

export function currentTermLabel(settings: unknown, now: Date = new Date()): string {
  const periods = periodsOf(isRecord(settings) ? settings.academicCalendar : undefined);
  if (periods.length > 0) {
    const at = now.getTime();
    const containing = periods.find((period) => period.start <= at && at <= period.end);
    const marked = periods.find((period) => period.current);
    const upcoming = periods.filter((period) => period.start > at).sort((a, b) => a.start - b.start)[0];
    const latest = [...periods].sort((a, b) => b.end - a.end)[0];
    return (containing ?? marked ?? upcoming ?? latest).label;
  }
  const structure = isRecord(settings) && typeof settings.termStructure === 'string' ? settings.termStructure : 'terms';
  const year = now.getFullYear();
  const month = now.getMonth();
  if (structure === 'semesters') return month < 6 ? `Semester 1 \u00b7 Jan\u2013Jun ${year}` : `Semester 2 \u00b7 Jul\u2013Dec ${year}`;
  if (month < 4) return `Term 1 \u00b7 Jan\u2013Apr ${year}`;
  if (month < 8) return `Term 2 \u00b7 May\u2013Aug ${year}`;
  return `Term 3 \u00b7 Sep\u2013Dec ${year}`;
}
