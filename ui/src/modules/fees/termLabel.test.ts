import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { currentTermLabel } from './termLabel';
import type { Row } from '../../api/answers';

const calendar = (...entries: Row[]) => ({ academicCalendar: entries });
const march = new Date(Date.UTC(2025, 2, 15, 12));

describe('current term label', () => {
  // A bursar two hours east of UTC: the program files by the UTC day.
  const zone = process.env.TZ;
  beforeEach(() => { process.env.TZ = 'Africa/Johannesburg'; });
  afterEach(() => { process.env.TZ = zone; });

  it('prefers the calendar entry holding the instant, then the marked, the next and the latest one', () => {
    const spring = { name: ' Spring ', startDate: '2025-03-01', endDate: '2025-03-15' };
    const marked = { name: 'Marked', startDate: '2024-01-01', endDate: '2024-02-01', isCurrent: true };
    const next = { name: 'Next', startDate: '2025-09-01', endDate: '2025-12-01' };
    const later = { name: 'Later', startDate: '2026-01-01', endDate: '2026-04-01' };
    const old = { name: 'Old', startDate: '2023-01-01', endDate: '2023-04-01' };
    const cases: [Row[], string][] = [
      [[marked, spring], 'Spring'], // the end date counts up to its last UTC moment, the name trimmed
      [[next, marked], 'Marked'],
      [[later, next, old], 'Next'],
      [[old, { ...old, name: 'Older', endDate: '2022-01-01' }], 'Old'], // an end before the start is no period
      [[old, { ...old, name: 'Same end' }], 'Same end'], // of two ending together, the later entry
      [[{ name: ' ', startDate: 'soon', endDate: '' }, old], 'Old'], // an unnamed entry is skipped
    ];
    for (const [entries, label] of cases) expect(currentTermLabel(calendar(...entries), march)).toBe(label);
  });

  it('files an instant by its UTC day, not the local one', () => {
    const may = { name: 'May term', startDate: '2025-05-01T00:00:00Z', endDate: '2025-08-31' };
    const april = { name: 'April term', startDate: '2025-01-01', endDate: '2025-04-30' };
    // 00:30 on 1 May in Johannesburg is still 30 April in UTC.
    const justAfterLocalMidnight = new Date('2025-05-01T00:30:00+02:00');
    expect(currentTermLabel(calendar(may, april), justAfterLocalMidnight)).toBe('April term');
    expect(currentTermLabel({}, justAfterLocalMidnight)).toBe('Term 1 \u00b7 Jan\u2013Apr 2025');
    expect(currentTermLabel({}, new Date('2026-01-01T01:00:00+02:00'))).toBe('Term 3 \u00b7 Sep\u2013Dec 2025');
  });

  it('falls back to the fixed terms of the structure when the calendar holds an unreadable date', () => {
    const spring = { name: 'Spring', startDate: '2025-03-01', endDate: '2025-03-15' };
    for (const broken of ['soon', '2025-13-01', '2025-02-30', '2025-03', 20250301, '2025-02-29', '2100-02-29']) {
      expect(currentTermLabel({ ...calendar(spring, { name: 'Broken', startDate: broken, endDate: '2025-12-01' }) }, march)).toBe('Term 1 \u00b7 Jan\u2013Apr 2025');
    }
  });

  it('reads 29 February of a leap year only, as the program does', () => {
    const leap = (year: number) => calendar({ name: `Leap ${year}`, startDate: `${year}-02-29`, endDate: `${year}-02-29` });
    expect(currentTermLabel(leap(2024), new Date(Date.UTC(2024, 1, 29, 12)))).toBe('Leap 2024');
    expect(currentTermLabel(leap(2000), new Date(Date.UTC(2000, 1, 29, 12)))).toBe('Leap 2000');
    // A common year's 29 February is no date: the calendar is unusable, the fixed terms stand.
    expect(currentTermLabel(leap(2026), new Date(Date.UTC(2026, 2, 1, 12)))).toBe('Term 1 \u00b7 Jan\u2013Apr 2026');
  });

  it.each([
    [{}, march, 'Term 1 \u00b7 Jan\u2013Apr 2025'],
    [{ termStructure: 'trimesters' }, new Date(Date.UTC(2025, 4, 1)), 'Trimester 2 \u00b7 May\u2013Aug 2025'],
    [null, new Date(Date.UTC(2025, 11, 31, 23)), 'Term 3 \u00b7 Sep\u2013Dec 2025'],
    [{ termStructure: 'semesters', academicCalendar: [] }, march, 'Semester 1 \u00b7 Jan\u2013Jun 2025'],
    [{ termStructure: 'semesters' }, new Date(Date.UTC(2025, 6, 1)), 'Semester 2 \u00b7 Jul\u2013Dec 2025'],
    [{ termStructure: 'constructor' }, march, 'Term 1 \u00b7 Jan\u2013Apr 2025'],
  ])('derives the term of %j at %s', (settings, now, label) => {
    expect(currentTermLabel(settings, now)).toBe(label);
  });
});
