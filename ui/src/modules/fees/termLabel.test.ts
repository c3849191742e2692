import { describe, expect, it } from 'vitest';
import { currentTermLabel } from './termLabel';
import type { Row } from '../../api/answers';

const calendar = (...entries: Row[]) => ({ academicCalendar: entries });
const march = new Date(2025, 2, 15, 12);

describe('current term label', () => {
  it('prefers the calendar entry holding today, then the marked, the next and the latest one', () => {
    const spring = { name: 'Spring', startDate: '2025-03-01', endDate: '2025-03-15' };
    const marked = { name: 'Marked', startDate: '2024-01-01', endDate: '2024-02-01', isCurrent: true };
    const next = { name: 'Next', startDate: '2025-09-01', endDate: '2025-12-01' };
    const later = { name: 'Later', startDate: '2026-01-01', endDate: '2026-04-01' };
    const old = { name: 'Old', startDate: '2023-01-01', endDate: '2023-04-01' };
    const broken = { name: 'Broken', startDate: 'soon', endDate: '2025-12-01' };
    const cases: [Row[], string][] = [
      [[marked, spring], 'Spring'], // the end date counts up to its last moment
      [[next, marked], 'Marked'],
      [[later, next, old], 'Next'],
      [[old, { ...old, name: 'Older', endDate: '2022-01-01' }], 'Old'],
      [[broken, old], 'Old'],
    ];
    for (const [entries, label] of cases) expect(currentTermLabel(calendar(...entries), march)).toBe(label);
  });

  it('falls back to the fixed terms or semesters of the year', () => {
    expect(currentTermLabel({}, march)).toBe('Term 1 \u00b7 Jan\u2013Apr 2025');
    expect(currentTermLabel({ termStructure: 'trimesters' }, new Date(2025, 4, 1))).toBe('Term 2 \u00b7 May\u2013Aug 2025');
    expect(currentTermLabel(null, new Date(2025, 11, 31))).toBe('Term 3 \u00b7 Sep\u2013Dec 2025');
    expect(currentTermLabel({ termStructure: 'semesters', academicCalendar: [] }, march)).toBe('Semester 1 \u00b7 Jan\u2013Jun 2025');
    expect(currentTermLabel({ termStructure: 'semesters' }, new Date(2025, 6, 1))).toBe('Semester 2 \u00b7 Jul\u2013Dec 2025');
  });
});
