import { describe, expect, it } from 'vitest';
import { formatUsd } from '../../ui/format/money';
import { chartRowsOf, departmentColor, figuresOf, placeholderRows } from './dashboardFigures';

describe('dashboard figures', () => {
  it('reads missing or null figures as 0', () => {
    expect(figuresOf({ totalStudents: 4, staffCount: null as unknown as number })).toEqual({
      totalStudents: 4, activeStudents: 0, classCount: 0, staffCount: 0, feesToday: 0, attendanceToday: 0,
    });
  });

  it('keeps the placeholder rows for a missing or empty trend', () => {
    expect(chartRowsOf(undefined)).toBe(placeholderRows);
    expect(chartRowsOf([])).toBe(placeholderRows);
    expect(chartRowsOf([{ month: 'Aug', students: 3 }])).toEqual([{ month: 'Aug', students: 3, collected: 0 }]);
  });

  it('shows money with its currency and cents and colours departments by key', () => {
    expect(formatUsd(1234.5)).toBe('$1,234.50');
    expect(departmentColor('school')).toBe('#1976d2');
    expect(departmentColor('unknown')).toBe('#0AA775');
  });
});
