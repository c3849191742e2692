// School call functions: one per school command, each checking the shape of
// its answer. A key whose value is undefined is left out by the bridge.
import { envelopeOf, isRecord, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { definedOnly } from '../../api/call';
import type { JsonObject } from '../../api/commands.generated';
import {
  schoolCreateClass, schoolCreateClassesFromTemplates, schoolCreateStudent, schoolDeleteClass, schoolDeleteStudent, schoolGetClasses,
  schoolGetCurrentAcademicTerm, schoolGetDashboardStats, schoolGetReceiptFeeInfo, schoolGetSettings, schoolGetStudents, schoolGetStudentsWithBalances,
  schoolGetStudentTermFeeBalance, schoolUpdateClass, schoolUpdateSettings, schoolUpdateStudent,
} from '../../api/commands.generated';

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

export type SchoolInput = JsonObject;

const readStudent: Reader<Student> = (value) => readDocument<Student>(value);
const readClass: Reader<SchoolClass> = (value) => readDocument<SchoolClass>(value);
const isLevel = (value: unknown): value is EducationLevel => value === 'primary' || value === 'high_school' || value === 'tertiary';

/** Settings whose level fields, when present, hold known levels. */
const readSchoolSettings: Reader<SchoolSettings> = (value) => {
  if (!isRecord(value)) return null;
  const levels = value.enabledLevels;
  if (levels !== undefined && !(Array.isArray(levels) && levels.every(isLevel))) return null;
  if (value.defaultLevel !== undefined && !isLevel(value.defaultLevel)) return null;
  return value as SchoolSettings;
};

/** Figures whose counts, when present, are numbers. */
const readDashboardStats: Reader<DashboardStats> = (value) => {
  if (!isRecord(value)) return null;
  const counts = ['totalStudents', 'activeStudents', 'classCount', 'staffCount', 'feesToday', 'attendanceToday'];
  if (counts.some((key) => value[key] !== undefined && value[key] !== null && typeof value[key] !== 'number')) return null;
  return value as DashboardStats;
};

const readCreated: Reader<{ created: number }> = (value) => (isRecord(value) && typeof value.created === 'number' ? { created: value.created } : null);

export const getSchoolSettings = (orgId?: string | null) =>
  envelopeOf(schoolGetSettings({ orgId: orgId ?? null }), readSchoolSettings);

export const updateSchoolSettings = (input: SchoolInput) =>
  envelopeOf(schoolUpdateSettings({ input }), readSchoolSettings);

export const getClasses = (orgId?: string, educationLevel?: string) =>
  envelopeOf(schoolGetClasses({ filters: definedOnly({ orgId, educationLevel }) }), readListOf(readClass));

export const createClass = (input: SchoolInput) =>
  envelopeOf(schoolCreateClass({ input }), readClass);

/** `termId`: the term a fee in `input` stands from, the current one or the next (left out: the current). */
export const updateClass = (classId: string, input: SchoolInput, termId?: string) =>
  envelopeOf(schoolUpdateClass({ classId, input, termId }), readAnything);

export interface TermOfSchool {
  id: string;
  label: string;
}

/** The current term and the next one to begin (null when none follows): the terms a class fee is set for. */
export interface CurrentTerms extends TermOfSchool {
  nextTerm: TermOfSchool | null;
}

const readTermOfSchool = (value: unknown): TermOfSchool | null =>
  isRecord(value) && typeof value.id === 'string' && typeof value.label === 'string' ? { id: value.id, label: value.label } : null;

const readCurrentTerms: Reader<CurrentTerms> = (value) => {
  const current = readTermOfSchool(value);
  if (!current || !isRecord(value)) return null;
  const next = value.nextTerm == null ? null : readTermOfSchool(value.nextTerm);
  if (value.nextTerm != null && !next) return null;
  return { ...current, nextTerm: next };
};

export const getCurrentTerms = () => envelopeOf(schoolGetCurrentAcademicTerm(), readCurrentTerms);

export const deleteClass = (classId: string) => envelopeOf(schoolDeleteClass({ classId }), readAnything);

export const getStudents = (orgId?: string, status?: string) =>
  envelopeOf(schoolGetStudents({ filters: definedOnly({ orgId, status }) }), readListOf(readStudent));

export const createStudent = (input: SchoolInput) =>
  envelopeOf(schoolCreateStudent({ input }), readStudent);

export const updateStudent = (studentId: string, input: SchoolInput) =>
  envelopeOf(schoolUpdateStudent({ studentId, input }), readAnything);

export const deleteStudent = (studentId: string) =>
  envelopeOf(schoolDeleteStudent({ studentId }), readAnything);

export const createClassesFromTemplates = (educationLevel: EducationLevel) =>
  envelopeOf(schoolCreateClassesFromTemplates({ educationLevel }), readCreated);

export const getDashboardStats = () =>
  envelopeOf(schoolGetDashboardStats({ orgId: null }), readDashboardStats);
/** What a page says, before the failure's own text, when the school's figures cannot be read. */
export const SCHOOL_FIGURES_UNREAD = "The school's figures could not be read";

export const getStudentTermFeeBalance = (studentId: string, additionalPayment = 0) =>
  envelopeOf(schoolGetStudentTermFeeBalance({ studentId, additionalPayment }), readRecord);
/** The student's balance as a cancel of one of its invoices would leave it, with `beforeCancel` beside it (for an invoice of a term to come, `termToCome`: both that term's). */
export const getBalanceWithInvoiceCancelled = (studentId: string, cancelInvoiceId: string) =>
  envelopeOf(schoolGetStudentTermFeeBalance({ studentId, cancelInvoiceId }), readRecord);

export const getReceiptFeeInfo = (studentId: string) =>
  envelopeOf(schoolGetReceiptFeeInfo({ studentId }), readRecord);

export const getStudentsWithBalances = (orgId?: string) =>
  envelopeOf(schoolGetStudentsWithBalances({ filters: definedOnly({ orgId }) }), readListOf(readStudent));
