// What the dashboard shows of the figures command's answer.
import type { DashboardStats, TrendRow } from '../school/api';
import { finiteOr0 } from '../../ui/format/numbers';

export interface DashboardFigures {
  totalStudents: number;
  activeStudents: number;
  classCount: number;
  staffCount: number;
  feesToday: number;
  attendanceToday: number;
}

export interface ChartRow {
  month: string;
  students: number;
  collected: number;
}

export const zeroFigures: DashboardFigures = {
  totalStudents: 0, activeStudents: 0, classCount: 0, staffCount: 0, feesToday: 0, attendanceToday: 0,
};

export const placeholderRows: ChartRow[] = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun'].map((month) => ({ month, students: 0, collected: 0 }));

export function figuresOf(data: DashboardStats): DashboardFigures {
  return {
    totalStudents: finiteOr0(data.totalStudents),
    activeStudents: finiteOr0(data.activeStudents),
    classCount: finiteOr0(data.classCount),
    staffCount: finiteOr0(data.staffCount),
    feesToday: finiteOr0(data.feesToday),
    attendanceToday: finiteOr0(data.attendanceToday),
  };
}

export function chartRowsOf(trend: TrendRow[] | undefined): ChartRow[] {
  if (!Array.isArray(trend) || trend.length === 0) return placeholderRows;
  return trend.map((row) => ({ month: String(row.month ?? ''), students: finiteOr0(row.students), collected: finiteOr0(row.collected) }));
}

export const departmentColors: Readonly<Record<string, string>> = {
  school: '#1976d2', admissions: '#00838f', academics: '#ed6c02', attendance: '#2e7d32', exams: '#c62828',
  timetable: '#5e35b1', lms: '#7b1fa2', fees: '#0AA775', cashier: '#00897b', finance: '#388e3c', library: '#1565c0',
  admin: '#455a64', hostel: '#6d4c41', transport: '#455a64', assets: '#546e7a', health: '#d32f2f', security: '#37474f',
  staff: '#667eea', communications: '#ff9800', discipline: '#e65100', graduation: '#6a1b9a', alumni: '#4527a0',
  reports: '#0288d1',
};

export const departmentColor = (accessKey: string) => departmentColors[accessKey] ?? '#0AA775';
