// School call functions: one per school command. A key whose value is
// undefined is left out of the arguments by the bridge.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export type EducationLevel = 'primary' | 'high_school' | 'tertiary';

export interface CalendarPeriod {
  _id?: string;
  name: string;
  startDate: string;
  endDate: string;
  isCurrent: boolean;
}

export interface Campus {
  _id?: string;
  name: string;
  address?: string;
  phone?: string;
  isMain: boolean;
}

export interface SchoolSettings {
  orgId?: string;
  enabledLevels?: EducationLevel[];
  defaultLevel?: EducationLevel;
  institutionName?: string;
  address?: string;
  phone?: string;
  email?: string;
  accreditationNumber?: string;
  currency?: string;
  timezone?: string;
  gradingSystem?: string;
  termStructure?: string;
  academicCalendar?: CalendarPeriod[];
  campuses?: Campus[];
  updatedAt?: string;
  [key: string]: unknown;
}

export interface SchoolClass {
  _id: string;
  name?: string;
  educationLevel?: string;
  gradeLevel?: string;
  room?: string;
  teacherName?: string;
  faculty?: string;
  program?: string;
  campusId?: string;
  feesPerTerm?: number;
  [key: string]: unknown;
}

export interface Student {
  _id: string;
  studentNumber?: string;
  firstName?: string;
  lastName?: string;
  educationLevel?: string;
  classId?: string;
  className?: string;
  campusId?: string;
  guardianName?: string;
  guardianPhone?: string;
  guardianEmail?: string;
  dateOfBirth?: string;
  gender?: string;
  status?: string;
  notes?: string;
  [key: string]: unknown;
}

export interface LevelRow {
  level: EducationLevel;
  students: number;
  classes: number;
}

export interface TrendRow {
  month: string;
  monthKey?: string;
  students?: number;
  collected?: number;
}

export interface DashboardStats {
  totalStudents?: number;
  activeStudents?: number;
  classCount?: number;
  staffCount?: number;
  feesToday?: number;
  attendanceToday?: number;
  byLevel?: LevelRow[];
  enrollmentTrend?: TrendRow[];
  feeTrend?: TrendRow[];
  [key: string]: unknown;
}

export type SchoolInput = Record<string, unknown>;

export const getSchoolSettings = (orgId?: string | null) =>
  invokeCommand<ApiResponse<SchoolSettings>>('school_get_settings_cmd', { orgId: orgId ?? null });

export const updateSchoolSettings = (input: SchoolInput) =>
  invokeCommand<ApiResponse<SchoolSettings>>('school_update_settings_cmd', { input });

export const getClasses = (orgId?: string, educationLevel?: string) =>
  invokeCommand<ApiResponse<SchoolClass[]>>('school_get_classes_cmd', { filters: { orgId, educationLevel } });

export const createClass = (input: SchoolInput) =>
  invokeCommand<ApiResponse<SchoolClass>>('school_create_class_cmd', { input });

export const updateClass = (classId: string, input: SchoolInput) =>
  invokeCommand<ApiResponse<null>>('school_update_class_cmd', { classId, input });

export const deleteClass = (classId: string) => invokeCommand<ApiResponse<null>>('school_delete_class_cmd', { classId });

export const getStudents = (orgId?: string, status?: string) =>
  invokeCommand<ApiResponse<Student[]>>('school_get_students_cmd', { filters: { orgId, status } });

export const createStudent = (input: SchoolInput) =>
  invokeCommand<ApiResponse<Student>>('school_create_student_cmd', { input });

export const updateStudent = (studentId: string, input: SchoolInput) =>
  invokeCommand<ApiResponse<null>>('school_update_student_cmd', { studentId, input });

export const deleteStudent = (studentId: string) =>
  invokeCommand<ApiResponse<null>>('school_delete_student_cmd', { studentId });

export const createClassesFromTemplates = (educationLevel: EducationLevel) =>
  invokeCommand<ApiResponse<{ created: number }>>('school_create_classes_from_templates_cmd', { educationLevel });

export const getDashboardStats = () =>
  invokeCommand<ApiResponse<DashboardStats>>('school_get_dashboard_stats_cmd', { orgId: null });

export const getStudentTermFeeBalance = (studentId: string, additionalPayment = 0) =>
  invokeCommand<ApiResponse<Record<string, unknown>>>('school_get_student_term_fee_balance_cmd', {
    studentId,
    additionalPayment,
  });

export const getReceiptFeeInfo = (studentId: string) =>
  invokeCommand<ApiResponse<Record<string, unknown> | null>>('school_get_receipt_fee_info_cmd', { studentId });

export const getStudentsWithBalances = (orgId?: string) =>
  invokeCommand<ApiResponse<Student[]>>('school_get_students_with_balances_cmd', { filters: { orgId } });
