// What the payroll, HR and finance pages show of payroll records and leave
// requests: names, net figures, the cards, the period summaries, the leave
// days and the CSV rows. Pure; the pages only lay them out.
import { recordOf, text } from '../../ui/format/recordText';
import { daysBetween } from '../../ui/format/days';
import { finiteOr0 } from '../../ui/format/numbers';
import { countedAsStored, type CountedFigure } from '../currencies/money';
import type { Row } from '../../api/answers';

export type PayrollRow = Row & { _id?: string };
export interface HrMemberRow { id: string; email: string; name: string; role?: string; department?: string }

const deductionsOf = (record: PayrollRow) => recordOf(record.deductions);

/** The member whose id equals the record's employeeId (a number matches its text too). */
export function memberOf(members: readonly HrMemberRow[], employeeId: unknown): HrMemberRow | undefined {
  if (typeof employeeId !== 'string' && typeof employeeId !== 'number') return undefined;
  return members.find((member) => member.id === String(employeeId));
}

/**
 * How every page names a record's employee (a payroll record or a leave
 * request): the member's name, else the name the record was stored with, else
 * the member's e-mail, else the employee id as stored, else "Unknown employee".
 */
export function employeeLabel(members: readonly HrMemberRow[], record: PayrollRow): string {
  const member = memberOf(members, record.employeeId);
  return member?.name.trim() || text(record.employeeName).trim() || member?.email.trim() || text(record.employeeId).trim() || 'Unknown employee';
}

/** The display net of a record: `net`, else `netPay`, else 0. */
export function netOf(record: PayrollRow): number {
  if (typeof record.net === 'number') return record.net;
  return finiteOr0(record.netPay);
}

export const grossOf = (record: PayrollRow) => finiteOr0(record.gross);

export function deductionParts(record: PayrollRow) {
  const d = deductionsOf(record);
  return { tax: finiteOr0(d.tax), insurance: finiteOr0(d.insurance), retirement: finiteOr0(d.retirement), other: finiteOr0(d.other) };
}

export function deductionTotal(record: PayrollRow): number {
  const parts = deductionParts(record);
  return parts.tax + parts.insurance + parts.retirement + parts.other;
}

export const sum = (records: readonly PayrollRow[], of: (record: PayrollRow) => number, counted: CountedFigure = countedAsStored) =>
  records.reduce((total, record) => total + counted(record, of(record)), 0);

export function distinctEmployees(records: readonly PayrollRow[]): number {
  return new Set(records.map((record) => record.employeeId).filter((id): id is string => typeof id === 'string')).size;
}

export const employerCostOf = (record: PayrollRow) =>
  typeof record.employerCost === 'number' ? record.employerCost : grossOf(record) + finiteOr0(record.zwNssaEmployer);

export function statutoryTaxOf(record: PayrollRow): number {
  if (typeof record.zwPaye === 'number') return record.zwPaye;
  const d = deductionsOf(record);
  if (typeof d.paye === 'number') return d.paye;
  return finiteOr0(d.tax);
}

export function employeeNssaOf(record: PayrollRow): number {
  if (typeof record.zwNssaEmployee === 'number') return record.zwNssaEmployee;
  return finiteOr0(deductionsOf(record).insurance);
}

export interface PeriodSummary { period: string; records: number; gross: number; net: number }

/** One entry per pay period ("Unknown" when missing), latest period first. */
export function periodSummaries(records: readonly PayrollRow[], counted: CountedFigure = countedAsStored): PeriodSummary[] {
  const byPeriod = new Map<string, PeriodSummary>();
  for (const record of records) {
    const period = text(record.payPeriod) || 'Unknown';
    const entry = byPeriod.get(period) ?? { period, records: 0, gross: 0, net: 0 };
    entry.records += 1;
    entry.gross += counted(record, grossOf(record));
    entry.net += counted(record, netOf(record));
    byPeriod.set(period, entry);
  }
  return [...byPeriod.values()].sort((a, b) => (a.period < b.period ? 1 : a.period > b.period ? -1 : 0));
}

/** The distinct pay periods, latest first. */
export function payPeriods(records: readonly PayrollRow[]): string[] {
  return [...new Set(records.map((record) => text(record.payPeriod)).filter(Boolean))].sort().reverse();
}

/** Whole days from start to end, both counted, at least 1. */
export function leaveDays(start: Date, end: Date): number {
  return Math.max(1, daysBetween(start, end) + 1);
}

/** The payroll page's export: employee, period, gross, the four parts and net. */
export function payrollCsvRows(records: readonly PayrollRow[], nameOf: (record: PayrollRow) => string): unknown[][] {
  return records.map((record) => {
    const parts = deductionParts(record);
    return [nameOf(record), text(record.payPeriod), grossOf(record), parts.tax, parts.insurance, parts.retirement, parts.other, netOf(record)];
  });
}
export const payrollCsvHeaders = ['Employee', 'Period', 'Gross', 'Tax', 'Insurance', 'Retirement', 'Other', 'Net'];

export const employeeCsvHeaders = ['Name', 'Email', 'Role', 'Department'];
export const employeeCsvRows = (members: readonly HrMemberRow[]) =>
  members.map((member) => [member.name, member.email, member.role ?? '', member.department ?? '']);

