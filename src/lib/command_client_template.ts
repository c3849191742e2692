// The fixed text of the pages' command client (ui/src/api/commands.generated.ts).
// `starlingoak command-client` writes this file with every line that holds
// only a {{name}} mark replaced by what the command table gives for it; the
// program carries the text from its build, so it reads no file when it runs.
// Lines before the first blank line (these) are left out of the output.

// Generated from the native command table by `starlingoak command-client`.
// Do not edit: run `make command-client` after adding or changing a command.

import { invokeCommand } from './invokeCommand';

export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;
export type JsonObject = { [key: string]: JsonValue };

/** The data arguments each command reads from the page, by name. */
export interface CommandArgs {
{{argumentMembers}}
}

export type CommandName = keyof CommandArgs;

/** The answer envelope of the envelope commands, by outcome. */
export type CommandEnvelope<T> = { success: true; data: T; error?: undefined } | { success: false; error: string; data?: undefined };

/** A stored document: its own members beside the ones every document has. */
export type StoredDocument = JsonObject & { _id: string; orgId?: string; createdAt?: string; updatedAt?: string };
export type HealthStatus = { ok: boolean; version: string; backend: string };
export type AppPaths = { data_root: string; db_dir: string; secrets_dir: string };
export type CollectionFileInfo = { collection: string; file_name: string; file_path: string; exists: boolean; encrypted: boolean; doc_count: number };
export type ClientUser = JsonObject & { id: string; email: string; companyId: string };
export type SignedInUser = { user: JsonObject; sessionUser: ClientUser };
export type UserProfile = JsonObject & { id: string; email: string; firstName: string; lastName: string };
export type OrgDocument = StoredDocument & { name: string };
export type JoinRequestDocument = StoredDocument & { userId: string; userEmail: string; status: string };
export type MemberDocument = JsonObject & { id: string };
export type AuditLogDocument = StoredDocument & { action: string; resource: string; timestamp: string };
export type StudentDocument = StoredDocument & { firstName: string; lastName: string; studentNumber: string; status: string; educationLevel: string; classId?: JsonValue; className?: string };
export type ClassDocument = StoredDocument & { name: string; educationLevel: string };
export type ClassesCreated = { created: number };
export type SchoolSettings = JsonObject & { defaultLevel: string };
export type AcademicTerm = { id: string; label: string; shortLabel: string; startMs: number; endMs: number; startDate: string; endDate: string };
export type CurrentAcademicTerm = AcademicTerm & { nextTerm: AcademicTerm | null };
export type StudentTermFeeBalance = JsonObject & { termFeesTotal: number; termFeesPaid: number; termFeesRemaining: number; credit?: number; recordsWithoutRate?: number };
export type FeeSnapshot = JsonObject & { schoolTermId: string; schoolTermLabel: string; termFeesTotal: number; termFeesPaid: number; termFeesRemaining: number; fromInvoices: boolean; balance: number; recordsWithoutRate?: number };
export type ReceiptFeeInfo = JsonObject;
export type DashboardStats = JsonObject;
export type StudentWithBalance = StudentDocument & { balance: JsonValue };
export type ExamResultDocument = StoredDocument & { examId: string; studentId: string; score: number; maxScore: number; grade: string };
export type AcademicsStats = { subjects: number; classes: number; faculties: number; departments: number; programmes: number; courses: number; totalStructure: number };
export type ExamStats = { exams: number; upcoming: number; pendingGrading: number; published: number; results: number };
export type TimetableStats = { slots: number; classesScheduled: number; teachersScheduled: number; conflicts: number };
export type LmsStats = { total: number; course: number; assignment: number; quiz: number; forum: number; material: number; published: number };
export type AdmissionsStats = { total: number; pending: number; interview: number; accepted: number; waitlisted: number; enrolled: number; rejected: number };
export type Enrolment = { admission: StoredDocument; studentId: string };
export type SavedCount = { count: number };
export type AttendanceDayStats = { total: number; present: number; absent: number; late: number; excused: number };
export type AttendanceTermStats = AttendanceDayStats & { attendanceRate: number; term: AcademicTerm };
export type DisciplineStats = { total: number; open: number; resolved: number; warning: number; detention: number; suspension: number; expulsion: number; behavior_points: number; parent_meeting: number; commendation: number; pointsBalance: number };
export type HealthStats = { total: number; clinic_visit: number; immunization: number; chronic_condition: number; medication: number; emergency: number };
export type SecurityStats = { total: number; id_card: number; gate_log: number; visitor: number; scan: number; today: number };
export type MemberRow = JsonObject & { fullName: string; email?: string };
export type AdminPanelData = { companyContext: JsonObject & { success: boolean; companyId: string; companyName?: string; email: string }; org: OrgDocument; joinRequests: JoinRequestDocument[]; members: MemberRow[]; isOwner: boolean };
export type DeveloperSettings = JsonObject & { orgId: string; devModeEnabled: JsonValue; variables: JsonValue; bootstrapScript: JsonValue; updatedAt: JsonValue; _id?: string };
export type OverridesProject = { projectId: string };
export type OverrideFileItem = { id: string; path: string; updatedAt: string; contentType: string };
export type OverrideFileList = { files: OverrideFileItem[] };
export type OverrideFile = { path: string; content: string; contentType: string; updatedAt: string };
export type OverrideFileAnswer = { file: OverrideFile | null };
export type ResolvedOverride = { content: string; source: 'override' | 'default' };
export type ShellOutput = { stdout: string; stderr: string; code: number };
export type AccountingSettings = JsonObject & { orgId: string; basis: string; autoPostFromOps: boolean; cashOpeningBalance?: number; bankOpeningBalance?: number; lastReconciledAt?: string };
export type ChartAccount = StoredDocument & { code: string; name: string; type: string; enabled: boolean };
export type JournalLine = { accountCode: string; accountName: string; debit: number; credit: number };
export type JournalEntry = StoredDocument & { date: string; memo: string; sourceType: string; sourceRef: string; lines: JournalLine[]; status: string; postedAt: string };
export type TrialBalanceRow = { code: string; name: string; type: string; debit: number; credit: number; balance: number };
export type IncomeStatementLine = { code: string; name: string; amount: number; section: string };
export type FinancialStatements = { basis: string; incomeStatement: { revenue: number; expenses: number; payroll: number; netIncome: number; lines: IncomeStatementLine[] }; balanceSheet: { assets: number; liabilities: number; equity: number; lines: JsonValue[] }; trialBalance: TrialBalanceRow[] };
export type BackfillResult = { posted: number };
export type OpsLedgerNet = { opsNet: number; glNet: number; notPosted: number };
export type ReconciliationResult = { bookCash: number; bookBank: number; countedCash: number; countedBank: number; cashDiff: number; bankDiff: number };
export type LibraryStats = { catalogue: number; titles: number; available: number; activeLoans: number; overdue: number; fines: number };
export type HostelStats = { rooms: number; capacity: number; occupied: number; available: number; residents: number; occupancyPct: number };
export type TransportStats = { routes: number; vehicles: number; students: number; allocations: number };
export type GraduationStats = { total: number; eligible: number; pending_clearance: number; cleared: number; graduated: number; deferred: number; certificates: number };
export type CommunicationsStats = { total: number; announcement: number; sms: number; email: number; whatsapp: number; template: number; published: number };
export type AlumniStats = { alumni: number; events: number; donations: number; employed: number; donationTotal: number; total: number };
export type BudgetDocument = StoredDocument & { category?: JsonValue; amount?: JsonValue; status?: JsonValue; spent: number | null; recordsWithoutRate?: number };
export type BudgetVariance = BudgetDocument & { variance: number | null; variancePercentage: number | null };
export type BudgetAnalytics = { totalBudgeted: number | null; totalSpent: number | null; variance: number | null; utilizationRate: number | null; categoryBreakdown: Record<string, { budgeted: number | null; spent: number | null }>; budgetsCount: number; recordsWithoutRate?: number };
export type FinanceSettingsDocument = JsonObject & { orgId: string; defaultCurrency?: JsonValue; reportingCurrency?: JsonValue; accountCategories?: JsonValue; paymentTypes?: JsonValue };
export type DailyCashSummary = { date: string; openingBalance: number; sales: number | null; refunds: number | null; deposits: number | null; withdrawals: number | null; closingBalance: number | null; transactions: StoredDocument[]; recordsWithoutRate?: number };
export type FinancialSummary = { invoiceRevenue: number | null; posRevenue: number | null; cashierRevenue: number | null; cashierTransactions: number; posOrders: number; totalRevenue: number | null; totalExpenses: number | null; netIncome: number | null; accountsReceivable: number | null; accountsPayable: number | null; overdueInvoices: number; pendingExpenses: number; reportingCurrency: string; period: { start: string; end: string }; recordsWithoutRate?: number };
export type MonthlyTrend = { month: string; revenue: number | null; expenses: number | null; recordsWithoutRate?: number };
export type HrMember = { id: string; email: string; name: string; role?: string; department?: string };
export type ReportsSummary = { students: number; activeStudents: number; classes: number; staff: number; feesCollected: number | null; attendanceRate: number; attendancePresent: number; attendanceAbsent: number; attendanceLate: number; pendingAdmissions: number; openDiscipline: number; assets: number; posRevenue: number | null; posOrders: number; financeRevenue: number | null; expenses: number; netIncome: number | null; inventoryItems: number; lowStock: number; outOfStock: number; recordsWithoutRate?: number };
export type ReportsTrendBucket = { label: string; feesCollected: number | null; newStudents: number; attendanceMarks: number; posRevenue: number; financeRevenue: number | null; expenses: number; recordsWithoutRate?: number };
export type ReportsPaymentMixEntry = { method: string; count: number; amount: number | null };
export type ReportsStatusMixEntry = { status: string; count: number };
export type ReportsPageData = { range: string; summary: ReportsSummary; trend: ReportsTrendBucket[]; feeMix: ReportsPaymentMixEntry[]; admissionsMix: ReportsStatusMixEntry[]; attendanceBreakdown: { present: number; absent: number; late: number }; topProducts: JsonValue[]; paymentMix: ReportsPaymentMixEntry[] };
export type FigureGroups = Record<string, Record<string, string | number | null>>;
export type OverviewAnalytics = Record<string, number | null>;
export type TillSettings = { defaultCurrency: string; reportingCurrency: string; accountCategories: JsonValue; paymentTypes: JsonValue };
export type DatabaseSettings = JsonObject & { orgId: string; mode: string; databaseName: string; collectionPrefix: string; connectionTimeoutMs: number; retryAttempts: number; syncIntervalSeconds: number; autoSync: boolean; backgroundSync: boolean; syncOnStartup: boolean; syncAfterSave: boolean; deviceId: JsonValue; hasMongoUri: boolean; mongoUriMasked?: string };
export type ConnectionTestResult = { success: boolean; message: string; latencyMs?: number };
export type SyncStatus = { mode: string; mongoConnected: boolean; internetOnline: boolean; lastSyncAt: string | null; lastSyncError: string | null; pendingCount: number; syncedCount: number; failedCount: number; queueSize: number; totalLocalRecords: number; syncInProgress: boolean; deviceId: JsonValue; serverTime: string | null; clockOffsetMs: number | null; clockWarning: string | null };
export type SyncFailedRecord = { operation: string; collection: string; documentId: string; error: string };
export type SyncKeptPupil = { studentId: string; reason: string };
export type SyncKeptMoney = { studentId: string; studentName: string; reason: string };
export type SyncRunResult = { pushed: number; pulled: number; failed: number; conflicts: number; durationMs: number; lastSyncAt: string; failedRecords: SyncFailedRecord[]; keptPupils?: SyncKeptPupil[]; keptMoney?: SyncKeptMoney[] };
export type SyncCancelled = { cancelled: true };
export type SyncLogEntry = JsonObject & { operation: string; collection: string; status: string; durationMs?: JsonValue; recordsAffected?: JsonValue; error?: string; orgId: string; timestamp: string };
export type SyncQueueEntry = JsonObject & { _id: string; orgId: string; collection: string; operation: string; documentId: string; payload?: JsonValue; status: string; retryCount: number; error?: string; createdAt?: string; lastAttemptAt?: string; updatedAt?: string };
export type LocalDatabaseExport = Record<string, JsonValue[]>;
export type LocalDatabaseImport = { imported: number; added: number; replaced: number; skipped: number; refused: number };
export type SealedAccounts = { count: number; kdf: string; ln: number; r: number; p: number; salt: string; iv: string; tag: string; data: string };
export type ServerBackup = { dbName: string; files: Record<string, JsonValue[]>; secrets: JsonValue; accounts?: SealedAccounts | null };
export type RestoreCounts = { added: number; skipped: number; refused?: number };
export type RestoredSchool = { id: string; name: string; restored: 'merged' | 'whole' | 'claimed' | 'refused'; reason?: string; mustJoinAgain?: string[] };
export type RestoreTotals = { files: Record<string, RestoreCounts>; accounts?: RestoreCounts; schools?: RestoredSchool[]; secrets: { applied: boolean; skipped: boolean }; totals: RestoreCounts; revived?: Record<string, string[]>; preview?: boolean };

/** What each command's call resolves with. */
export interface CommandAnswers {
{{answerMembers}}
}

function callCommand<Name extends CommandName>(command: Name, args: CommandArgs[Name]): Promise<CommandAnswers[Name]> {
  return invokeCommand<CommandAnswers[Name]>(command, args);
}
{{callFunctions}}

/** The departments through which the native module check widens a member's grants, in menu order. */
export const nativeDepartments = [
{{departmentEntries}}
] as const;

/** Besides "school", the module keys whose pages may read the active student list and the classes. */
export const studentListPageModules = [{{studentListModules}}] as const;
