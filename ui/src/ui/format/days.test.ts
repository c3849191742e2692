import { addDays, DAY_MS, daysBetween } from './days';

describe('days', () => {
  it('keeps the local time of day across whole days', () => {
    const start = new Date(2026, 2, 20, 9, 30);
    const later = addDays(start, 14);
    expect([later.getFullYear(), later.getMonth(), later.getDate(), later.getHours(), later.getMinutes()]).toEqual([2026, 3, 3, 9, 30]);
    expect(addDays(start, -20).getDate()).toBe(28);
  });

  it.each([
    [new Date(2026, 0, 1, 23, 59), new Date(2026, 0, 2, 0, 1), 1],
    [new Date(2026, 0, 31), new Date(2026, 2, 1), 29],
    [new Date(2026, 5, 10, 12), new Date(2026, 5, 10, 8), 0],
    [new Date(2026, 5, 10), new Date(2026, 5, 3), -7],
  ])('from %s to %s is %i calendar days', (start, end, days) => {
    expect(daysBetween(start, end)).toBe(days);
  });

  it('counts a day as the span between two UTC midnights', () => {
    expect(Date.UTC(2026, 0, 2) - Date.UTC(2026, 0, 1)).toBe(DAY_MS);
  });
});
