// The reports page's reading of the figures it is sent: the periods and their
// labels, the number formats, the fallbacks of each shown value and the CSV
// rows of the trend. Pure functions, so the page and its tests share them.
import { finiteOr0 } from '../../ui/format/numbers';
import { isRecord, type Row } from '../../api/answers';
import { recordOf } from '../../ui/format/recordText';

export type ReportRange = 'term' | '7d' | '30d' | '90d' | '12m';

export const periodChoices: readonly { value: ReportRange; label: string }[] = [
  { value: 'term', label: 'Current term' },
  { value: '7d', label: 'Last 7 days' },
  { value: '30d', label: 'Last 30 days' },
  { value: '90d', label: 'Last 3 months' },
  { value: '12m', label: 'Last 12 months' },
];

export const reportTabs = ['Overview', 'Fees', 'Attendance', 'Admissions'] as const;

export function periodLabel(range: string): string {
  return periodChoices.find((choice) => choice.value === range)?.label ?? range;
}

const countFormat = new Intl.NumberFormat('en-US', { maximumFractionDigits: 3 });

export function formatCount(value: unknown): string {
  return countFormat.format(finiteOr0(value));
}

/** The fee figure of the summary or of a trend bucket. */
export function feeFigure(figures: Row | undefined): number {
  if (!figures) return 0;
  if (typeof figures.feesCollected === 'number') return finiteOr0(figures.feesCollected);
  return finiteOr0(figures.financeRevenue);
}

export interface FeeRow { method: string; count: number; amount: number }

function asList(value: unknown): Row[] {
  return Array.isArray(value) ? value.filter(isRecord) : [];
}

export function feeRows(data: Row | undefined): FeeRow[] {
  const feeMix = asList(data?.feeMix);
  const rows = feeMix.length > 0 ? feeMix : asList(data?.paymentMix);
  return rows.map((row) => ({ method: String(row.method ?? ''), count: finiteOr0(row.count), amount: finiteOr0(row.amount) }));
}

export interface StatusRow { status: string; count: number }

export function admissionRows(data: Row | undefined): StatusRow[] {
  return asList(data?.admissionsMix).map((row) => ({ status: String(row.status ?? ''), count: finiteOr0(row.count) }));
}

export interface Breakdown { present: number; absent: number; late: number }

export function attendanceBreakdown(data: Row | undefined): Breakdown {
  const given = data?.attendanceBreakdown;
  if (isRecord(given)) return { present: finiteOr0(given.present), absent: finiteOr0(given.absent), late: finiteOr0(given.late) };
  const summary = recordOf(data?.summary);
  return { present: finiteOr0(summary.attendancePresent), absent: finiteOr0(summary.attendanceAbsent), late: finiteOr0(summary.attendanceLate) };
}

export interface TrendPoint { label: string; fees: number; newStudents: number; attendanceMarks: number }

export function trendPoints(data: Row | undefined): TrendPoint[] {
  return asList(data?.trend).map((bucket) => ({
    label: String(bucket.label ?? ''),
    fees: feeFigure(bucket),
    newStudents: finiteOr0(bucket.newStudents),
    attendanceMarks: finiteOr0(bucket.attendanceMarks),
  }));
}

/** "tuition fees" as "Tuition Fees". */
export function capitalizeWords(text: string): string {
  return text.replace(/\b\w/g, (letter) => letter.toUpperCase());
}

export const csvHeadings = ['Period', 'Fees collected', 'New students', 'Attendance marks'] as const;

/** The trend as CSV rows, whatever tab is shown: every bucket, oldest first. */
export function trendCsvRows(points: readonly TrendPoint[]): string[][] {
  return points.map((point) => [point.label, point.fees.toFixed(2), String(point.newStudents), String(point.attendanceMarks)]);
}

export const reportFileName = (range: string, extension: 'csv' | 'pdf') => `school-reports-${range}.${extension}`;
