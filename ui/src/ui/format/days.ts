// Day arithmetic, one way: a calendar day is `DAY_MS` between two UTC
// midnights, and a moment some days on keeps its local time of day (so a
// change of clocks in between moves it by no hour).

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
