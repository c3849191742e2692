import { csvText } from '../../ui/download/downloadCsv';
import {
  attendanceBreakdown, capitalizeWords, csvHeadings, feeFigure, feeRows, formatCount, periodLabel, reportFileName, trendCsvRows, trendPoints,
} from './reportFigures';

describe('report figures', () => {
  it.each([
    [1234, '1,234'], [66, '66'], [66.0, '66'], [1.23456, '1.235'], [null, '0'], [Number.NaN, '0'], ['12', '0'],
  ])('count %j shows as %s', (value, text) => expect(formatCount(value)).toBe(text));

  it.each([
    ['30d', 'Last 30 days'], ['term', 'Current term'], ['7d', 'Last 7 days'], ['90d', 'Last 3 months'], ['12m', 'Last 12 months'], ['1y', '1y'],
  ])('period %s is labelled %s', (range, label) => expect(periodLabel(range)).toBe(label));

  it('takes the fee figure from feesCollected, else financeRevenue, else 0', () => {
    expect(feeFigure({ feesCollected: 10, financeRevenue: 99 })).toBe(10);
    expect(feeFigure({ financeRevenue: 99 })).toBe(99);
    expect(feeFigure({ feesCollected: null, financeRevenue: 5 })).toBe(5);
    expect(feeFigure({})).toBe(0);
    expect(feeFigure(undefined)).toBe(0);
  });

  it('shows the fee mix, else the payment mix, and the breakdown from the summary when missing', () => {
    const row = { method: 'tuition fees', count: 2, amount: 30 };
    expect(feeRows({ feeMix: [row], paymentMix: [] })).toEqual([row]);
    expect(feeRows({ feeMix: [], paymentMix: [row] })).toEqual([row]);
    expect(feeRows({})).toEqual([]);
    expect(attendanceBreakdown({ summary: { attendancePresent: 3, attendanceAbsent: 1, attendanceLate: 2 } })).toEqual({ present: 3, absent: 1, late: 2 });
    expect(attendanceBreakdown(undefined)).toEqual({ present: 0, absent: 0, late: 0 });
    expect(capitalizeWords('tuition fees')).toBe('Tuition Fees');
    expect(capitalizeWords('waitlisted')).toBe('Waitlisted');
  });

  it('writes every trend bucket with all four columns and signed two-decimal fees', () => {
    const points = trendPoints({
      trend: [
        { label: 'May 25', feesCollected: 1234.5, newStudents: 2, attendanceMarks: 40 },
        { label: 'Jun 25', financeRevenue: -15, newStudents: 0, attendanceMarks: 3 },
      ],
    });
    expect(csvText(csvHeadings, trendCsvRows(points))).toBe(
      '"Period","Fees collected","New students","Attendance marks"\n"May 25","1234.50","2","40"\n"Jun 25","-15.00","0","3"',
    );
    expect(reportFileName('term', 'pdf')).toBe('school-reports-term.pdf');
    expect(reportFileName('30d', 'csv')).toBe('school-reports-30d.csv');
  });
});
