// The pages' generated command client. The first half (argument records, names,
// answer kinds) is what the pages' command layer has been checked against from
// the start; the second half adds the answer types, one typed call function
// per built command grouped by area, the names still pending and the native
// department table, so the pages never repeat the table by hand.
#include <set>

#include "auth/department_modules.hpp"
#include "lib/command_manifest.hpp"
#include "lib/commands.hpp"
#include "lib/planned_commands.hpp"

namespace oak {
namespace {

// The answer types rows may name. Documents are open records: every stored
// member stays readable beside the ones listed.
constexpr const char* kAnswerTypes =
    "/** The answer envelope of the envelope commands, by outcome. */\n"
    "export type CommandEnvelope<T> = { success: true; data: T; error?: undefined } | { success: false; error: string; "
    "data?: undefined };\n"
    "\n"
    "/** A stored document: its own members beside the ones every document has. */\n"
    "export type StoredDocument = JsonObject & { _id: string; orgId?: string; createdAt?: string; updatedAt?: string };\n"
    "export type HealthStatus = { ok: boolean; version: string; backend: string };\n"
    "export type AppPaths = { data_root: string; db_dir: string; secrets_dir: string };\n"
    "export type CollectionFileInfo = { collection: string; file_name: string; file_path: string; exists: boolean; "
    "encrypted: boolean; doc_count: number };\n"
    "export type ClientUser = JsonObject & { id: string; email: string; companyId: string };\n"
    "export type SignedInUser = { user: JsonObject; sessionUser: ClientUser };\n"
    "export type UserProfile = JsonObject & { id: string; email: string; firstName: string; lastName: string };\n"
    "export type OrgDocument = StoredDocument & { name: string };\n"
    "export type JoinRequestDocument = StoredDocument & { userId: string; userEmail: string; status: string };\n"
    "export type MemberDocument = JsonObject & { id: string };\n"
    "export type AuditLogDocument = StoredDocument & { action: string; resource: string; timestamp: string };\n"
    "export type StudentDocument = StoredDocument & { firstName: string; lastName: string; studentNumber: string; "
    "status: string; educationLevel: string; classId?: JsonValue; className?: string };\n"
    "export type ClassDocument = StoredDocument & { name: string; educationLevel: string };\n"
    "export type ClassesCreated = { created: number };\n"
    "export type SchoolSettings = JsonObject & { defaultLevel: string };\n"
    "export type AcademicTerm = { id: string; label: string; shortLabel: string; startMs: number; endMs: number; "
    "startDate: string; endDate: string };\n"
    "export type StudentTermFeeBalance = JsonObject & { termFeesTotal: number; termFeesPaid: number; "
    "termFeesRemaining: number };\n"
    "export type FeeSnapshot = JsonObject & { schoolTermId: string; schoolTermLabel: string; termFeesTotal: number; "
    "termFeesPaid: number; termFeesRemaining: number; fromInvoices: boolean; balance: number };\n"
    "export type ReceiptFeeInfo = JsonObject;\n"
    "export type DashboardStats = JsonObject;\n"
    "export type StudentWithBalance = StudentDocument & { balance: JsonValue };\n"
    "export type ExamResultDocument = StoredDocument & { examId: string; studentId: string; score: number; "
    "maxScore: number; grade: string };\n"
    "export type AcademicsStats = { subjects: number; classes: number; faculties: number; departments: number; "
    "programmes: number; courses: number; totalStructure: number };\n"
    "export type ExamStats = { exams: number; upcoming: number; pendingGrading: number; published: number; "
    "results: number };\n"
    "export type TimetableStats = { slots: number; classesScheduled: number; teachersScheduled: number; "
    "conflicts: number };\n"
    "export type LmsStats = { total: number; course: number; assignment: number; quiz: number; forum: number; "
    "material: number; published: number };\n"
    "export type AdmissionsStats = { total: number; pending: number; interview: number; accepted: number; "
    "waitlisted: number; enrolled: number; rejected: number };\n"
    "export type Enrolment = { admission: StoredDocument; studentId: string };\n"
    "export type SavedCount = { count: number };\n"
    "export type AttendanceDayStats = { total: number; present: number; absent: number; late: number; excused: number "
    "};\n"
    "export type AttendanceTermStats = AttendanceDayStats & { attendanceRate: number; term: AcademicTerm };\n"
    "export type DisciplineStats = { total: number; open: number; resolved: number; warning: number; detention: "
    "number; suspension: number; expulsion: number; behavior_points: number; parent_meeting: number; commendation: "
    "number; pointsBalance: number };\n"
    "export type HealthStats = { total: number; clinic_visit: number; immunization: number; chronic_condition: "
    "number; medication: number; emergency: number };\n"
    "export type SecurityStats = { total: number; id_card: number; gate_log: number; visitor: number; scan: number; "
    "today: number };\n"
    "export type MemberRow = JsonObject & { fullName: string; email?: string };\n"
    "export type AdminPanelData = { companyContext: JsonObject & { success: boolean; companyId: string; "
    "companyName?: string; email: string }; org: OrgDocument; joinRequests: JoinRequestDocument[]; members: "
    "MemberRow[]; isOwner: boolean };\n"
    "export type DeveloperSettings = JsonObject & { orgId: string; devModeEnabled: JsonValue; variables: JsonValue; "
    "bootstrapScript: JsonValue; updatedAt: JsonValue; _id?: string };\n"
    "export type OverridesProject = { projectId: string };\n"
    "export type OverrideFileItem = { id: string; path: string; updatedAt: string; contentType: string };\n"
    "export type OverrideFileList = { files: OverrideFileItem[] };\n"
    "export type OverrideFile = { path: string; content: string; contentType: string; updatedAt: string };\n"
    "export type OverrideFileAnswer = { file: OverrideFile | null };\n"
    "export type ResolvedOverride = { content: string; source: 'override' | 'default' };\n"
    "export type ShellOutput = { stdout: string; stderr: string; code: number };\n"
    "export type AccountingSettings = JsonObject & { orgId: string; basis: string; autoPostFromOps: boolean; "
    "cashOpeningBalance?: number; bankOpeningBalance?: number; lastReconciledAt?: string };\n"
    "export type ChartAccount = StoredDocument & { code: string; name: string; type: string; enabled: boolean };\n"
    "export type JournalLine = { accountCode: string; accountName: string; debit: number; credit: number };\n"
    "export type JournalEntry = StoredDocument & { date: string; memo: string; sourceType: string; sourceRef: string; "
    "lines: JournalLine[]; status: string; postedAt: string };\n"
    "export type TrialBalanceRow = { code: string; name: string; type: string; debit: number; credit: number; "
    "balance: number };\n"
    "export type IncomeStatementLine = { code: string; name: string; amount: number; section: string };\n"
    "export type FinancialStatements = { basis: string; incomeStatement: { revenue: number; expenses: number; "
    "payroll: number; netIncome: number; lines: IncomeStatementLine[] }; balanceSheet: { assets: number; "
    "liabilities: number; equity: number; lines: JsonValue[] }; trialBalance: TrialBalanceRow[] };\n"
    "export type BackfillResult = { posted: number };\n"
    "export type OpsLedgerNet = { opsNet: number; glNet: number; notPosted: number };\n"
    "export type ReconciliationResult = { bookCash: number; bookBank: number; countedCash: number; countedBank: number; "
    "cashDiff: number; bankDiff: number };\n"
    "export type LibraryStats = { catalogue: number; titles: number; available: number; activeLoans: number; "
    "overdue: number; fines: number };\n"
    "export type HostelStats = { rooms: number; capacity: number; occupied: number; available: number; "
    "residents: number; occupancyPct: number };\n"
    "export type TransportStats = { routes: number; vehicles: number; students: number; allocations: number };\n"
    "export type GraduationStats = { total: number; eligible: number; pending_clearance: number; cleared: number; "
    "graduated: number; deferred: number; certificates: number };\n"
    "export type CommunicationsStats = { total: number; announcement: number; sms: number; email: number; "
    "whatsapp: number; template: number; published: number };\n"
    "export type AlumniStats = { alumni: number; events: number; donations: number; employed: number; "
    "donationTotal: number; total: number };\n"
    "export type BudgetDocument = StoredDocument & { category?: JsonValue; amount?: JsonValue; status?: JsonValue; "
    "spent: number | null; recordsWithoutRate?: number };\n"
    "export type BudgetVariance = BudgetDocument & { variance: number | null; variancePercentage: number | null };\n"
    "export type BudgetAnalytics = { totalBudgeted: number | null; totalSpent: number | null; variance: number | null; "
    "utilizationRate: number | null; categoryBreakdown: Record<string, { budgeted: number | null; spent: number | null "
    "}>; budgetsCount: number; recordsWithoutRate?: number };\n"
    "export type FinanceSettingsDocument = JsonObject & { orgId: string; defaultCurrency?: JsonValue; "
    "reportingCurrency?: JsonValue; accountCategories?: JsonValue; paymentTypes?: JsonValue };\n"
    "export type DailyCashSummary = { date: string; openingBalance: number; sales: number | null; refunds: number | "
    "null; deposits: number | null; withdrawals: number | null; closingBalance: number | null; transactions: "
    "StoredDocument[]; recordsWithoutRate?: number };\n"
    "export type FinancialSummary = { invoiceRevenue: number | null; posRevenue: number | null; cashierRevenue: number "
    "| null; cashierTransactions: number; posOrders: number; totalRevenue: number | null; totalExpenses: number | "
    "null; netIncome: number | null; accountsReceivable: number | null; accountsPayable: number | null; "
    "overdueInvoices: number; pendingExpenses: number; reportingCurrency: string; period: { start: string; end: string "
    "}; recordsWithoutRate?: number };\n"
    "export type MonthlyTrend = { month: string; revenue: number | null; expenses: number | null; "
    "recordsWithoutRate?: number };\n"
    "export type HrMember = { id: string; email: string; name: string; role?: string; department?: string };\n"
    "export type ReportsSummary = { students: number; activeStudents: number; classes: number; staff: number; "
    "feesCollected: number | null; attendanceRate: number; attendancePresent: number; attendanceAbsent: number; "
    "attendanceLate: number; pendingAdmissions: number; openDiscipline: number; assets: number; posRevenue: number | "
    "null; posOrders: number; financeRevenue: number | null; expenses: number; netIncome: number | null; "
    "inventoryItems: number; lowStock: number; outOfStock: number; recordsWithoutRate?: number };\n"
    "export type ReportsTrendBucket = { label: string; feesCollected: number | null; newStudents: number; "
    "attendanceMarks: number; posRevenue: number; financeRevenue: number | null; expenses: number };\n"
    "export type ReportsPaymentMixEntry = { method: string; count: number; amount: number | null };\n"
    "export type ReportsStatusMixEntry = { status: string; count: number };\n"
    "export type ReportsPageData = { range: string; summary: ReportsSummary; trend: ReportsTrendBucket[]; feeMix: "
    "ReportsPaymentMixEntry[]; admissionsMix: ReportsStatusMixEntry[]; attendanceBreakdown: { present: number; "
    "absent: number; late: number }; topProducts: JsonValue[]; paymentMix: ReportsPaymentMixEntry[] };\n"
    "export type FigureGroups = Record<string, Record<string, string | number>>;\n"
    "export type OverviewAnalytics = Record<string, number | null>;\n"
    "export type TillSettings = { defaultCurrency: string; reportingCurrency: string; accountCategories: JsonValue; "
    "paymentTypes: JsonValue };\n"
    "export type DatabaseSettings = JsonObject & { orgId: string; mode: string; databaseName: string; "
    "collectionPrefix: string; connectionTimeoutMs: number; retryAttempts: number; syncIntervalSeconds: number; "
    "autoSync: boolean; backgroundSync: boolean; syncOnStartup: boolean; syncAfterSave: boolean; deviceId: JsonValue; "
    "hasMongoUri: boolean; mongoUriMasked?: string };\n"
    "export type ConnectionTestResult = { success: boolean; message: string; latencyMs?: number };\n"
    "export type SyncStatus = { mode: string; mongoConnected: boolean; internetOnline: boolean; lastSyncAt: string | "
    "null; lastSyncError: string | null; pendingCount: number; syncedCount: number; failedCount: number; queueSize: "
    "number; totalLocalRecords: number; syncInProgress: boolean; deviceId: JsonValue };\n"
    "export type SyncRunResult = { pushed: number; pulled: number; failed: number; conflicts: number; durationMs: "
    "number; lastSyncAt: string };\n"
    "export type SyncCancelled = { cancelled: true };\n"
    "export type SyncLogEntry = JsonObject & { operation: string; collection: string; status: string; durationMs?: "
    "JsonValue; recordsAffected?: JsonValue; error?: string; orgId: string; timestamp: string };\n"
    "export type SyncQueueEntry = JsonObject & { _id: string; orgId: string; collection: string; operation: string; "
    "documentId: string; payload?: JsonValue; status: string; retryCount: number; error?: string; createdAt?: string; "
    "lastAttemptAt?: string; updatedAt?: string };\n"
    "export type LocalDatabaseExport = Record<string, JsonValue[]>;\n"
    "export type LocalDatabaseImport = { imported: number };\n"
    "export type ServerBackup = { dbName: string; files: Record<string, JsonValue[]>; secrets: JsonValue };\n"
    "export type RestoreCounts = { added: number; skipped: number };\n"
    "export type RestoreTotals = { files: Record<string, RestoreCounts>; secrets: { applied: boolean; skipped: "
    "boolean }; totals: RestoreCounts };\n";

bool is_page_param(ParamKind kind) { return kind != ParamKind::app_state && kind != ParamKind::session_state; }

// The TypeScript member for one parameter.
std::string typescript_member(const ParamSpec& param) {
  switch (param.kind) {
    case ParamKind::text: return param.key + ": string";
    case ParamKind::optional_text: return param.key + "?: string | null";
    case ParamKind::number: return param.key + ": number";
    case ParamKind::optional_number:
    case ParamKind::optional_count: return param.key + "?: number | null";
    case ParamKind::flag: return param.key + ": boolean";
    case ParamKind::json_value: return param.key + ": JsonValue";
    case ParamKind::list: return param.key + ": JsonValue[]";
    case ParamKind::input_record: return param.key + ": JsonObject";
    case ParamKind::optional_record: return param.key + "?: JsonObject | null";
    case ParamKind::app_state:
    case ParamKind::session_state: break;
  }
  return {};
}

bool is_optional_param(ParamKind kind) {
  return kind == ParamKind::optional_text || kind == ParamKind::optional_number ||
         kind == ParamKind::optional_count || kind == ParamKind::optional_record;
}

std::string answer_of(const CommandSpec& command) {
  if (command.answer == AnswerKind::bare) return command.answer_type;
  return "CommandEnvelope<" + command.answer_type + ">";
}

// school_get_students_cmd -> schoolGetStudents
std::string call_function_name(std::string_view command) {
  constexpr std::string_view kSuffix = "_cmd";
  if (command.size() > kSuffix.size() && command.substr(command.size() - kSuffix.size()) == kSuffix) {
    command.remove_suffix(kSuffix.size());
  }
  std::string name;
  bool upper = false;
  for (char c : command) {
    if (c == '_') {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

std::string call_function(const CommandSpec& command) {
  bool has_page_args = false;
  bool all_optional = true;
  for (const auto& param : command.params) {
    if (!is_page_param(param.kind)) continue;
    has_page_args = true;
    all_optional = all_optional && is_optional_param(param.kind);
  }
  const std::string args_type = "CommandArgs['" + command.name + "']";
  std::string parameter;
  if (has_page_args) parameter = "args: " + args_type + (all_optional ? " = {}" : "");
  return "export function " + call_function_name(command.name) + "(" + parameter + "): Promise<CommandAnswers['" +
         command.name + "']> {\n  return callCommand('" + command.name + "', " + (has_page_args ? "args" : "{}") +
         ");\n}\n";
}

std::string quoted_list(const std::vector<const char*>& texts) {
  std::string list;
  for (const char* text : texts) list += std::string(list.empty() ? "" : ", ") + "'" + text + "'";
  return "[" + list + "]";
}

void append_argument_types(std::string& ts, const CommandTable& table) {
  ts +=
      "/** The data arguments each command reads from the page, by name. */\n"
      "export interface CommandArgs {\n";
  for (const auto& command : table.entries()) {
    std::string members;
    for (const auto& param : command->params) {
      if (!is_page_param(param.kind)) continue;
      members += members.empty() ? " " : "; ";
      members += typescript_member(param);
    }
    ts += "  " + command->name + ": {" + (members.empty() ? "" : members + " ") + "};\n";
  }
  ts +=
      "}\n"
      "\n"
      "export type CommandName = keyof CommandArgs;\n"
      "\n"
      "/** 'envelope' answers {success, data | error}; 'bare' answers the value and rejects on failure. */\n"
      "export const commandAnswerKinds = {\n";
  for (const auto& command : table.entries()) {
    ts += "  " + command->name + ": '" + (command->answer == AnswerKind::bare ? "bare" : "envelope") + "',\n";
  }
  ts += "} as const satisfies Record<CommandName, 'envelope' | 'bare'>;\n";
}

void append_answer_types(std::string& ts, const CommandTable& table) {
  ts += "\n";
  ts += kAnswerTypes;
  ts +=
      "\n"
      "/** What each command's call resolves with. */\n"
      "export interface CommandAnswers {\n";
  for (const auto& command : table.entries()) ts += "  " + command->name + ": " + answer_of(*command) + ";\n";
  ts += "}\n";
}

void append_pending_names(std::string& ts, const CommandTable& table) {
  ts +=
      "\n"
      "/** Commands the pages call that the native table does not answer yet. */\n"
      "export type PendingCommandName =";
  bool any = false;
  for (std::string_view name : planned_command_names()) {
    if (table.find(name) != nullptr) continue;
    ts += "\n  | '" + std::string(name) + "'";
    any = true;
  }
  ts += any ? ";\n" : " never;\n";
}

void append_call_functions(std::string& ts) {
  ts +=
      "\n"
      "function callCommand<Name extends CommandName>(command: Name, args: CommandArgs[Name]): "
      "Promise<CommandAnswers[Name]> {\n"
      "  return invokeCommand<CommandAnswers[Name]>(command, args);\n"
      "}\n";
  for (const CommandArea& area : command_areas()) {
    ts += "\n// " + std::string(area.name) + "\n";
    for (const CommandSpec& command : area.rows) ts += call_function(command);
  }
}

void append_departments(std::string& ts) {
  ts +=
      "\n"
      "/** The departments through which the native module check widens a member's grants, in menu order. */\n"
      "export const nativeDepartments = [\n";
  for (const DepartmentModules& department : department_modules()) {
    ts += std::string("  { id: '") + department.id + "', accessKey: '" + department.access_key +
          "', pageModuleKeys: " + quoted_list(department.page_module_keys) + " },\n";
  }
  ts += "] as const;\n";
  ts +=
      "\n"
      "/** Besides \"school\", the module keys whose pages may read the active student list and the classes. */\n"
      "export const studentListPageModules = [";
  for (const std::string& key : student_list_page_modules()) ts += "'" + key + "', ";
  if (!student_list_page_modules().empty()) ts.resize(ts.size() - 2);
  ts += "] as const;\n";
}

}  // namespace

std::string command_client_typescript(const CommandTable& table) {
  std::string ts =
      "// Generated from the native command table by `starlingoak command-client`.\n"
      "// Do not edit: run `make command-client` after adding or changing a command.\n"
      "\n"
      "import { invokeCommand } from './invokeCommand';\n"
      "\n"
      "export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;\n"
      "export type JsonObject = { [key: string]: JsonValue };\n"
      "\n";
  append_argument_types(ts, table);
  append_answer_types(ts, table);
  append_pending_names(ts, table);
  append_call_functions(ts);
  append_departments(ts);
  return ts;
}

}  // namespace oak
