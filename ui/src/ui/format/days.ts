// Day arithmetic, one way: a calendar day is `DAY_MS` between two UTC
// midnights, and a moment some days on keeps its local time of day (so a
// change of clocks in between moves it by no hour). The calendar is the
// program's: proleptic Gregorian, 29 February only in a leap year.

/** The milliseconds of one day between two UTC midnights. */
export const DAY_MS = 86_400_000;

/** The same local time of day `days` calendar days later (earlier when negative). */
export function addDays(moment: Date, days: number): Date {
  const later = new Date(moment);
  later.setDate(later.getDate() + days);
  return later;
}

/** Whole calendar days from `start`'s local day to `end`'s (negative when `end` comes first). */
export function daysBetween(start: Date, end: Date): number {
  const startDay = Date.UTC(start.getFullYear(), start.getMonth(), start.getDate());
  const endDay = Date.UTC(end.getFullYear(), end.getMonth(), end.getDate());
  return Math.round((endDay - startDay) / DAY_MS);
}

/** A leap year of the proleptic Gregorian calendar: every fourth year, but not a century unless it divides by 400. */
export const isLeapYear = (year: number): boolean => (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;

/** The days of `month` (1..12) of `year`; 0 for a month that is not one. */
export function daysInMonth(year: number, month: number): number {
  if (!Number.isInteger(month) || month < 1 || month > 12) return 0;
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}
