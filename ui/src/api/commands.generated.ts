// Generated from the native command table by `starlingoak command-client`.
// Do not edit: run `make command-client` after adding or changing a command.

import { invokeCommand } from './invokeCommand';

export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;
export type JsonObject = { [key: string]: JsonValue };

/** The data arguments each command reads from the page, by name. */
export interface CommandArgs {
  health_check: {};
  get_app_paths: {};
  read_collection: { collection: string };
  write_collection: { collection: string; docs: JsonValue[] };
  list_db_collections: {};
  auth_login: { identifier: string; password: string };
  auth_logout: {};
  auth_has_users: {};
  auth_get_current_user: {};
  auth_register_owner: { email: string; password: string; username?: string | null; firstName?: string | null; lastName?: string | null; companyName: string };
  auth_register_join: { email: string; password: string; username?: string | null; firstName?: string | null; lastName?: string | null; companyId: string; companyName: string; ownerId: string };
  auth_list_public_profiles: {};
  auth_list_companies: {};
  auth_list_offline_users: {};
  auth_delete_offline_user: { userId: string };
  org_create_cmd: { data: JsonValue };
  org_get_cmd: { orgId: string };
  org_search_cmd: { query: string; limit?: number | null };
  org_sync_local_cmd: { input?: JsonObject | null };
  join_requests_create_cmd: { input: JsonObject };
  join_requests_import_offline_cmd: { requests: JsonValue[] };
  join_requests_get_for_current_org_cmd: {};
  join_requests_approve_cmd: { requestId: string };
  join_requests_reject_cmd: { requestId: string };
  users_get_members_cmd: {};
  users_update_allowed_modules_cmd: { input: JsonObject };
  user_profile_get_current_cmd: {};
  user_profile_get_display_name_cmd: {};
  user_profile_update_current_cmd: { input: JsonObject };
  audit_create_audit_log_cmd: { data: JsonValue };
  audit_get_audit_log_cmd: { logId: string };
  audit_get_audit_logs_by_org_cmd: { orgId: string; limit?: number | null };
  audit_get_audit_logs_by_actor_cmd: { actorId: string; limit?: number | null };
  audit_get_audit_logs_by_action_cmd: { orgId: string; action: string };
  audit_get_audit_logs_by_resource_cmd: { input: JsonObject };
  audit_get_audit_logs_by_date_range_cmd: { orgId: string; startDateIso: string; endDateIso: string };
  audit_delete_old_audit_logs_cmd: { beforeDateIso: string };
  school_get_students_cmd: { filters?: JsonObject | null };
  school_get_student_cmd: { studentId: string };
  school_create_student_cmd: { input: JsonValue };
  school_update_student_cmd: { studentId: string; input: JsonValue };
  school_delete_student_cmd: { studentId: string };
  school_get_classes_cmd: { filters?: JsonObject | null };
  school_create_class_cmd: { input: JsonValue };
  school_update_class_cmd: { classId: string; input: JsonValue; termId?: string | null };
  school_delete_class_cmd: { classId: string };
  school_create_classes_from_templates_cmd: { educationLevel: string };
  school_get_settings_cmd: { orgId?: string | null };
  school_update_settings_cmd: { input: JsonValue };
  school_get_current_academic_term_cmd: {};
  school_get_receipt_fee_info_cmd: { studentId: string };
  school_get_student_term_fee_balance_cmd: { studentId: string; additionalPayment?: number | null; cancelInvoiceId?: string | null };
  school_build_fee_snapshot_cmd: { input: JsonObject };
  school_get_dashboard_stats_cmd: { orgId?: string | null };
  school_get_students_with_balances_cmd: { filters?: JsonObject | null };
  fees_get_invoices_cmd: { filters?: JsonObject | null };
  fees_create_invoice_cmd: { input: JsonValue };
  fees_update_invoice_cmd: { invoiceId: string; input: JsonValue };
  fees_delete_invoice_cmd: { invoiceId: string };
  fees_get_structures_cmd: { filters?: JsonObject | null };
  fees_create_structure_cmd: { input: JsonValue };
  fees_update_structure_cmd: { structureId: string; input: JsonValue };
  fees_delete_structure_cmd: { structureId: string };
  fees_get_scholarships_cmd: { filters?: JsonObject | null };
  fees_create_scholarship_cmd: { input: JsonValue };
  fees_update_scholarship_cmd: { scholarshipId: string; input: JsonValue };
  fees_delete_scholarship_cmd: { scholarshipId: string };
  fees_get_stats_cmd: {};
  payments_initiate_pos_paynow_payment_cmd: { input: JsonObject };
  payments_get_for_current_org_cmd: {};
  payments_get_for_org_cmd: { orgId: string };
  currencies_get_all_currencies_cmd: {};
  currencies_get_currency_cmd: { currencyId: string };
  currencies_get_currency_by_code_cmd: { code: string };
  currencies_create_currency_cmd: { data: JsonObject };
  currencies_update_currency_cmd: { currencyId: string; data: JsonValue };
  currencies_delete_currency_cmd: { currencyId: string };
  currencies_get_usd_exchange_rates_cmd: {};
  currencies_update_exchange_rates_cmd: { rates: JsonValue; base?: string | null };
  currencies_convert_currency_cmd: { amount: number; fromCode: string; toCode: string };
  receipt_get_design_for_current_org_cmd: {};
  receipt_update_design_for_current_org_cmd: { settings: JsonValue };
  admissions_create_cmd: { input: JsonValue };
  admissions_update_cmd: { admissionId: string; input: JsonValue };
  admissions_delete_cmd: { admissionId: string };
  admissions_get_cmd: { filters?: JsonObject | null };
  admissions_get_stats_cmd: { orgId?: string | null };
  admissions_enroll_cmd: { admissionId: string };
  attendance_upsert_cmd: { input: JsonValue };
  attendance_bulk_upsert_cmd: { entries: JsonValue[] };
  attendance_delete_cmd: { recordId: string };
  attendance_get_cmd: { filters?: JsonObject | null };
  attendance_get_stats_cmd: { date: string; classId?: string | null };
  attendance_get_term_stats_cmd: { classId?: string | null };
  discipline_get_cmd: { filters?: JsonObject | null };
  discipline_get_stats_cmd: { orgId?: string | null };
  discipline_create_cmd: { input: JsonValue };
  discipline_update_cmd: { recordId: string; input: JsonValue };
  discipline_delete_cmd: { recordId: string };
  health_get_cmd: { filters?: JsonObject | null };
  health_get_stats_cmd: { orgId?: string | null };
  health_create_cmd: { input: JsonValue };
  health_update_cmd: { recordId: string; input: JsonValue };
  health_delete_cmd: { recordId: string };
  security_get_cmd: { filters?: JsonObject | null };
  security_get_stats_cmd: { orgId?: string | null };
  security_create_cmd: { input: JsonValue };
  security_update_cmd: { recordId: string; input: JsonValue };
  security_delete_cmd: { recordId: string };
  admin_load_panel_cmd: {};
  admin_update_user_modules_cmd: { input: JsonObject };
  admin_update_org_cmd: { companyId: string; patch: JsonValue };
  admin_approve_join_request_cmd: { requestId: string };
  admin_reject_join_request_cmd: { requestId: string };
  admin_list_local_users_cmd: {};
  admin_delete_local_user_cmd: { userId: string };
  admin_list_local_companies_cmd: {};
  admin_delete_local_company_cmd: { companyId: string };
  developer_get_settings_cmd: { orgId?: string | null };
  developer_update_settings_cmd: { orgId?: string | null; settings: JsonValue };
  overrides_ensure_project_cmd: {};
  overrides_list_files_cmd: {};
  overrides_get_file_cmd: { path: string };
  overrides_upsert_file_cmd: { input: JsonObject };
  overrides_delete_file_cmd: { path: string };
  overrides_resolve_or_default_cmd: { path: string; defaultContent: string };
  overrides_run_shell_command_cmd: { input: string };
  user_requests_create_user_request_cmd: { data: JsonValue };
  user_requests_get_user_request_cmd: { requestId: string };
  user_requests_update_user_request_cmd: { requestId: string; data: JsonValue };
  user_requests_delete_user_request_cmd: { requestId: string };
  user_requests_get_user_requests_by_org_cmd: { orgId: string };
  user_requests_get_user_requests_by_status_cmd: { orgId: string; status: string };
  user_requests_get_user_requests_by_user_cmd: { userId: string };
  user_requests_get_user_requests_for_current_org_cmd: { limit?: number | null };
  assets_create_asset_cmd: { data: JsonValue };
  assets_get_asset_cmd: { assetId: string };
  assets_get_assets_by_org_cmd: { orgId: string };
  assets_get_assets_for_current_org_cmd: { limit?: number | null };
  assets_get_assets_by_status_cmd: { orgId: string; status: string };
  assets_get_assets_by_user_cmd: { userId: string };
  assets_get_asset_by_tag_cmd: { tag: string; orgId: string };
  assets_update_asset_cmd: { assetId: string; data: JsonValue };
  assets_assign_asset_to_user_cmd: { assetId: string; userId: string };
  assets_delete_asset_cmd: { assetId: string };
  accounting_get_settings_cmd: { orgId?: string | null };
  accounting_update_settings_cmd: { orgId: string; patch: JsonValue };
  accounting_get_chart_of_accounts_cmd: { orgId?: string | null };
  accounting_get_journal_entries_cmd: { orgId?: string | null; limit?: number | null };
  accounting_get_trial_balance_cmd: { orgId?: string | null };
  accounting_get_statements_cmd: { orgId?: string | null; range?: JsonObject | null };
  accounting_backfill_cmd: { orgId?: string | null };
  accounting_get_ops_ledger_net_cmd: { orgId?: string | null };
  accounting_reconcile_cmd: { orgId: string; countedCash: number; countedBank: number; notes?: string | null };
  finance_create_invoice_cmd: { data: JsonValue };
  finance_get_invoice_cmd: { invoiceId: string };
  finance_update_invoice_cmd: { invoiceId: string; data: JsonValue };
  finance_delete_invoice_cmd: { invoiceId: string };
  finance_get_invoices_by_org_cmd: { orgId?: string | null; range?: JsonObject | null };
  finance_create_payment_cmd: { data: JsonValue };
  finance_update_payment_cmd: { paymentId: string; data: JsonValue };
  finance_get_payments_by_org_cmd: { orgId?: string | null };
  finance_get_payments_by_invoice_cmd: { invoiceId: string };
  finance_create_expense_cmd: { data: JsonValue };
  finance_update_expense_cmd: { expenseId: string; data: JsonValue };
  finance_delete_expense_cmd: { expenseId: string };
  finance_get_expenses_by_org_cmd: { orgId?: string | null; range?: JsonObject | null };
  finance_get_expenses_by_status_cmd: { orgId?: string | null; status: string };
  finance_create_budget_cmd: { data: JsonValue };
  finance_update_budget_cmd: { budgetId: string; data: JsonValue };
  finance_update_budget_status_cmd: { input: JsonObject };
  finance_delete_budget_cmd: { budgetId: string };
  finance_get_budgets_by_org_cmd: { orgId?: string | null };
  finance_get_budget_variance_cmd: { orgId?: string | null };
  finance_get_budget_analytics_cmd: { input?: JsonObject | null };
  finance_get_finance_settings_cmd: { orgId?: string | null };
  finance_update_finance_settings_cmd: { orgId?: string | null; settings: JsonValue };
  finance_get_cashier_transactions_cmd: { orgId?: string | null };
  finance_get_cashier_transactions_filtered_cmd: { filters?: JsonObject | null };
  finance_get_daily_cash_summary_cmd: { orgId?: string | null; date?: string | null };
  finance_get_financial_summary_cmd: { input?: JsonObject | null };
  finance_get_finance_monthly_trends_cmd: { input?: JsonObject | null };
  payroll_create_record_cmd: { data: JsonValue };
  payroll_get_record_cmd: { recordId: string };
  payroll_update_record_cmd: { recordId: string; data: JsonValue };
  payroll_delete_record_cmd: { recordId: string };
  payroll_get_records_by_org_cmd: { orgId: string };
  payroll_get_records_by_period_cmd: { orgId: string; payPeriod: string };
  payroll_get_records_by_employee_cmd: { employeeId: string };
  payroll_get_records_for_current_org_cmd: { limit?: number | null };
  payroll_get_org_members_for_hr_cmd: {};
  payroll_create_leave_request_cmd: { data: JsonValue };
  payroll_get_leave_request_cmd: { requestId: string };
  payroll_update_leave_request_cmd: { requestId: string; data: JsonValue };
  payroll_delete_leave_request_cmd: { requestId: string };
  payroll_get_leave_requests_by_org_cmd: { orgId: string };
  payroll_get_leave_requests_by_status_cmd: { orgId: string; status: string };
  payroll_get_leave_requests_by_employee_cmd: { employeeId: string };
  payroll_get_leave_requests_for_current_org_cmd: { limit?: number | null };
  finance_create_cashier_transaction_cmd: { data: JsonValue };
  cashier_get_till_settings_cmd: {};
  library_get_books_cmd: { filters?: JsonObject | null };
  library_create_book_cmd: { input: JsonValue };
  library_update_book_cmd: { bookId: string; input: JsonValue };
  library_delete_book_cmd: { bookId: string };
  library_get_loans_cmd: { filters?: JsonObject | null };
  library_create_loan_cmd: { input: JsonValue };
  library_return_loan_cmd: { loanId: string; fine?: number | null };
  library_delete_loan_cmd: { loanId: string };
  library_get_stats_cmd: {};
  hostel_create_room_cmd: { input: JsonValue };
  hostel_update_room_cmd: { roomId: string; input: JsonValue };
  hostel_delete_room_cmd: { roomId: string };
  hostel_get_rooms_cmd: { filters?: JsonObject | null };
  hostel_get_stats_cmd: {};
  hostel_create_allocation_cmd: { input: JsonValue };
  hostel_update_allocation_cmd: { allocationId: string; input: JsonValue };
  hostel_delete_allocation_cmd: { allocationId: string };
  hostel_get_allocations_cmd: { filters?: JsonObject | null };
  transport_get_routes_cmd: {};
  transport_create_route_cmd: { input: JsonValue };
  transport_update_route_cmd: { routeId: string; input: JsonValue };
  transport_delete_route_cmd: { routeId: string };
  transport_get_allocations_cmd: { filters?: JsonObject | null };
  transport_create_allocation_cmd: { input: JsonValue };
  transport_update_allocation_cmd: { allocationId: string; input: JsonValue };
  transport_delete_allocation_cmd: { allocationId: string };
  transport_get_stats_cmd: {};
  graduation_get_cmd: { filters?: JsonObject | null };
  graduation_create_cmd: { input: JsonValue };
  graduation_update_cmd: { recordId: string; input: JsonValue };
  graduation_delete_cmd: { recordId: string };
  graduation_get_stats_cmd: {};
  communications_get_cmd: { filters?: JsonObject | null };
  communications_create_cmd: { input: JsonValue };
  communications_update_cmd: { recordId: string; input: JsonValue };
  communications_delete_cmd: { recordId: string };
  communications_get_stats_cmd: {};
  alumni_get_cmd: { filters?: JsonObject | null };
  alumni_create_cmd: { input: JsonValue };
  alumni_update_cmd: { recordId: string; input: JsonValue };
  alumni_delete_cmd: { recordId: string };
  alumni_get_stats_cmd: {};
  academics_get_subjects_cmd: { filters?: JsonObject | null };
  academics_create_subject_cmd: { input: JsonValue };
  academics_update_subject_cmd: { subjectId: string; input: JsonValue };
  academics_delete_subject_cmd: { subjectId: string };
  academics_get_programmes_cmd: { filters?: JsonObject | null };
  academics_create_programme_cmd: { input: JsonValue };
  academics_update_programme_cmd: { programmeId: string; input: JsonValue };
  academics_delete_programme_cmd: { programmeId: string };
  academics_get_stats_cmd: { orgId?: string | null };
  exams_get_cmd: { filters?: JsonObject | null };
  exams_create_cmd: { input: JsonValue };
  exams_update_cmd: { examId: string; input: JsonValue };
  exams_delete_cmd: { examId: string };
  exams_get_stats_cmd: {};
  exams_get_results_cmd: { filters?: JsonObject | null };
  exams_upsert_result_cmd: { input: JsonValue };
  exams_delete_result_cmd: { resultId: string };
  timetable_get_cmd: { filters?: JsonObject | null };
  timetable_get_stats_cmd: {};
  timetable_create_cmd: { input: JsonValue };
  timetable_update_cmd: { slotId: string; input: JsonValue };
  timetable_delete_cmd: { slotId: string };
  lms_get_cmd: { filters?: JsonObject | null };
  lms_get_stats_cmd: {};
  lms_create_cmd: { input: JsonValue };
  lms_update_cmd: { itemId: string; input: JsonValue };
  lms_delete_cmd: { itemId: string };
  analytics_get_reports_page_data_cmd: { input?: JsonObject | null };
  analytics_get_finance_analytics_cmd: { input?: JsonObject | null };
  analytics_get_overview_analytics_cmd: { input?: JsonObject | null };
  analytics_get_hr_analytics_cmd: { input?: JsonObject | null };
  analytics_get_marketing_analytics_cmd: { input?: JsonObject | null };
  analytics_get_inventory_and_pos_analytics_cmd: { input?: JsonObject | null };
  database_get_settings_cmd: {};
  database_save_settings_cmd: { input: JsonObject };
  database_test_connection_cmd: { uriOverride?: string | null };
  database_get_sync_status_cmd: { internetOnline: boolean };
  database_sync_now_cmd: {};
  database_push_cmd: {};
  database_pull_cmd: {};
  database_cancel_sync_cmd: {};
  database_list_logs_cmd: { limit?: number | null };
  database_list_queue_cmd: {};
  database_export_logs_cmd: {};
  database_export_local_cmd: {};
  database_import_local_cmd: { payload: JsonValue };
  backup_export_server_cmd: { passphrase: string };
  backup_restore_server_cmd: { payload: JsonValue; passphrase?: string | null; preview?: boolean | null };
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
  health_check: HealthStatus;
  get_app_paths: AppPaths;
  read_collection: JsonObject[];
  write_collection: null;
  list_db_collections: CollectionFileInfo[];
  auth_login: SignedInUser;
  auth_logout: null;
  auth_has_users: boolean;
  auth_get_current_user: SignedInUser | null;
  auth_register_owner: SignedInUser;
  auth_register_join: SignedInUser;
  auth_list_public_profiles: JsonObject[];
  auth_list_companies: JsonObject[];
  auth_list_offline_users: JsonObject[];
  auth_delete_offline_user: CommandEnvelope<null>;
  org_create_cmd: CommandEnvelope<OrgDocument>;
  org_get_cmd: CommandEnvelope<OrgDocument>;
  org_search_cmd: CommandEnvelope<OrgDocument[]>;
  org_sync_local_cmd: CommandEnvelope<unknown>;
  join_requests_create_cmd: CommandEnvelope<JoinRequestDocument>;
  join_requests_import_offline_cmd: CommandEnvelope<unknown>;
  join_requests_get_for_current_org_cmd: CommandEnvelope<JoinRequestDocument[]>;
  join_requests_approve_cmd: CommandEnvelope<null>;
  join_requests_reject_cmd: CommandEnvelope<null>;
  users_get_members_cmd: CommandEnvelope<MemberDocument[]>;
  users_update_allowed_modules_cmd: CommandEnvelope<null>;
  user_profile_get_current_cmd: CommandEnvelope<UserProfile>;
  user_profile_get_display_name_cmd: string;
  user_profile_update_current_cmd: CommandEnvelope<UserProfile>;
  audit_create_audit_log_cmd: CommandEnvelope<AuditLogDocument>;
  audit_get_audit_log_cmd: CommandEnvelope<AuditLogDocument>;
  audit_get_audit_logs_by_org_cmd: CommandEnvelope<AuditLogDocument[]>;
  audit_get_audit_logs_by_actor_cmd: CommandEnvelope<AuditLogDocument[]>;
  audit_get_audit_logs_by_action_cmd: CommandEnvelope<AuditLogDocument[]>;
  audit_get_audit_logs_by_resource_cmd: CommandEnvelope<AuditLogDocument[]>;
  audit_get_audit_logs_by_date_range_cmd: CommandEnvelope<AuditLogDocument[]>;
  audit_delete_old_audit_logs_cmd: CommandEnvelope<number>;
  school_get_students_cmd: CommandEnvelope<StudentDocument[]>;
  school_get_student_cmd: CommandEnvelope<StudentDocument>;
  school_create_student_cmd: CommandEnvelope<StudentDocument>;
  school_update_student_cmd: CommandEnvelope<null>;
  school_delete_student_cmd: CommandEnvelope<null>;
  school_get_classes_cmd: CommandEnvelope<ClassDocument[]>;
  school_create_class_cmd: CommandEnvelope<ClassDocument>;
  school_update_class_cmd: CommandEnvelope<null>;
  school_delete_class_cmd: CommandEnvelope<null>;
  school_create_classes_from_templates_cmd: CommandEnvelope<ClassesCreated>;
  school_get_settings_cmd: CommandEnvelope<SchoolSettings>;
  school_update_settings_cmd: CommandEnvelope<SchoolSettings>;
  school_get_current_academic_term_cmd: CommandEnvelope<CurrentAcademicTerm>;
  school_get_receipt_fee_info_cmd: CommandEnvelope<ReceiptFeeInfo | null>;
  school_get_student_term_fee_balance_cmd: CommandEnvelope<StudentTermFeeBalance>;
  school_build_fee_snapshot_cmd: FeeSnapshot | null;
  school_get_dashboard_stats_cmd: CommandEnvelope<DashboardStats>;
  school_get_students_with_balances_cmd: CommandEnvelope<StudentWithBalance[]>;
  fees_get_invoices_cmd: CommandEnvelope<StoredDocument[]>;
  fees_create_invoice_cmd: CommandEnvelope<StoredDocument>;
  fees_update_invoice_cmd: CommandEnvelope<StoredDocument>;
  fees_delete_invoice_cmd: CommandEnvelope<null>;
  fees_get_structures_cmd: CommandEnvelope<StoredDocument[]>;
  fees_create_structure_cmd: CommandEnvelope<StoredDocument>;
  fees_update_structure_cmd: CommandEnvelope<StoredDocument>;
  fees_delete_structure_cmd: CommandEnvelope<null>;
  fees_get_scholarships_cmd: CommandEnvelope<StoredDocument[]>;
  fees_create_scholarship_cmd: CommandEnvelope<StoredDocument>;
  fees_update_scholarship_cmd: CommandEnvelope<StoredDocument>;
  fees_delete_scholarship_cmd: CommandEnvelope<null>;
  fees_get_stats_cmd: CommandEnvelope<JsonObject>;
  payments_initiate_pos_paynow_payment_cmd: CommandEnvelope<StoredDocument>;
  payments_get_for_current_org_cmd: CommandEnvelope<StoredDocument[]>;
  payments_get_for_org_cmd: CommandEnvelope<StoredDocument[]>;
  currencies_get_all_currencies_cmd: CommandEnvelope<StoredDocument[]>;
  currencies_get_currency_cmd: CommandEnvelope<StoredDocument | null>;
  currencies_get_currency_by_code_cmd: CommandEnvelope<StoredDocument | null>;
  currencies_create_currency_cmd: CommandEnvelope<StoredDocument>;
  currencies_update_currency_cmd: CommandEnvelope<StoredDocument | null>;
  currencies_delete_currency_cmd: CommandEnvelope<boolean>;
  currencies_get_usd_exchange_rates_cmd: CommandEnvelope<JsonObject>;
  currencies_update_exchange_rates_cmd: CommandEnvelope<StoredDocument>;
  currencies_convert_currency_cmd: CommandEnvelope<JsonObject>;
  receipt_get_design_for_current_org_cmd: CommandEnvelope<JsonObject | null>;
  receipt_update_design_for_current_org_cmd: CommandEnvelope<JsonObject>;
  admissions_create_cmd: CommandEnvelope<StoredDocument>;
  admissions_update_cmd: CommandEnvelope<StoredDocument>;
  admissions_delete_cmd: CommandEnvelope<null>;
  admissions_get_cmd: CommandEnvelope<StoredDocument[]>;
  admissions_get_stats_cmd: CommandEnvelope<AdmissionsStats>;
  admissions_enroll_cmd: CommandEnvelope<Enrolment>;
  attendance_upsert_cmd: CommandEnvelope<StoredDocument>;
  attendance_bulk_upsert_cmd: CommandEnvelope<SavedCount>;
  attendance_delete_cmd: CommandEnvelope<null>;
  attendance_get_cmd: CommandEnvelope<StoredDocument[]>;
  attendance_get_stats_cmd: CommandEnvelope<AttendanceDayStats>;
  attendance_get_term_stats_cmd: CommandEnvelope<AttendanceTermStats>;
  discipline_get_cmd: CommandEnvelope<StoredDocument[]>;
  discipline_get_stats_cmd: CommandEnvelope<DisciplineStats>;
  discipline_create_cmd: CommandEnvelope<StoredDocument>;
  discipline_update_cmd: CommandEnvelope<StoredDocument>;
  discipline_delete_cmd: CommandEnvelope<null>;
  health_get_cmd: CommandEnvelope<StoredDocument[]>;
  health_get_stats_cmd: CommandEnvelope<HealthStats>;
  health_create_cmd: CommandEnvelope<StoredDocument>;
  health_update_cmd: CommandEnvelope<StoredDocument>;
  health_delete_cmd: CommandEnvelope<null>;
  security_get_cmd: CommandEnvelope<StoredDocument[]>;
  security_get_stats_cmd: CommandEnvelope<SecurityStats>;
  security_create_cmd: CommandEnvelope<StoredDocument>;
  security_update_cmd: CommandEnvelope<StoredDocument>;
  security_delete_cmd: CommandEnvelope<null>;
  admin_load_panel_cmd: AdminPanelData;
  admin_update_user_modules_cmd: CommandEnvelope<null>;
  admin_update_org_cmd: CommandEnvelope<OrgDocument>;
  admin_approve_join_request_cmd: CommandEnvelope<null>;
  admin_reject_join_request_cmd: CommandEnvelope<null>;
  admin_list_local_users_cmd: CommandEnvelope<MemberRow[]>;
  admin_delete_local_user_cmd: CommandEnvelope<null>;
  admin_list_local_companies_cmd: CommandEnvelope<OrgDocument[]>;
  admin_delete_local_company_cmd: CommandEnvelope<null>;
  developer_get_settings_cmd: CommandEnvelope<DeveloperSettings>;
  developer_update_settings_cmd: CommandEnvelope<DeveloperSettings>;
  overrides_ensure_project_cmd: CommandEnvelope<OverridesProject>;
  overrides_list_files_cmd: CommandEnvelope<OverrideFileList>;
  overrides_get_file_cmd: CommandEnvelope<OverrideFileAnswer>;
  overrides_upsert_file_cmd: CommandEnvelope<null>;
  overrides_delete_file_cmd: CommandEnvelope<null>;
  overrides_resolve_or_default_cmd: CommandEnvelope<ResolvedOverride>;
  overrides_run_shell_command_cmd: CommandEnvelope<ShellOutput>;
  user_requests_create_user_request_cmd: CommandEnvelope<StoredDocument>;
  user_requests_get_user_request_cmd: CommandEnvelope<StoredDocument | null>;
  user_requests_update_user_request_cmd: CommandEnvelope<StoredDocument>;
  user_requests_delete_user_request_cmd: CommandEnvelope<boolean>;
  user_requests_get_user_requests_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  user_requests_get_user_requests_by_status_cmd: CommandEnvelope<StoredDocument[]>;
  user_requests_get_user_requests_by_user_cmd: CommandEnvelope<StoredDocument[]>;
  user_requests_get_user_requests_for_current_org_cmd: CommandEnvelope<StoredDocument[]>;
  assets_create_asset_cmd: CommandEnvelope<StoredDocument>;
  assets_get_asset_cmd: CommandEnvelope<StoredDocument | null>;
  assets_get_assets_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  assets_get_assets_for_current_org_cmd: CommandEnvelope<StoredDocument[]>;
  assets_get_assets_by_status_cmd: CommandEnvelope<StoredDocument[]>;
  assets_get_assets_by_user_cmd: CommandEnvelope<StoredDocument[]>;
  assets_get_asset_by_tag_cmd: CommandEnvelope<StoredDocument | null>;
  assets_update_asset_cmd: CommandEnvelope<StoredDocument>;
  assets_assign_asset_to_user_cmd: CommandEnvelope<StoredDocument>;
  assets_delete_asset_cmd: CommandEnvelope<boolean>;
  accounting_get_settings_cmd: CommandEnvelope<AccountingSettings>;
  accounting_update_settings_cmd: CommandEnvelope<boolean>;
  accounting_get_chart_of_accounts_cmd: CommandEnvelope<ChartAccount[]>;
  accounting_get_journal_entries_cmd: CommandEnvelope<JournalEntry[]>;
  accounting_get_trial_balance_cmd: CommandEnvelope<TrialBalanceRow[]>;
  accounting_get_statements_cmd: CommandEnvelope<FinancialStatements>;
  accounting_backfill_cmd: CommandEnvelope<BackfillResult>;
  accounting_get_ops_ledger_net_cmd: CommandEnvelope<OpsLedgerNet>;
  accounting_reconcile_cmd: CommandEnvelope<ReconciliationResult>;
  finance_create_invoice_cmd: CommandEnvelope<StoredDocument>;
  finance_get_invoice_cmd: CommandEnvelope<StoredDocument | null>;
  finance_update_invoice_cmd: CommandEnvelope<StoredDocument>;
  finance_delete_invoice_cmd: CommandEnvelope<boolean>;
  finance_get_invoices_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  finance_create_payment_cmd: CommandEnvelope<StoredDocument>;
  finance_update_payment_cmd: CommandEnvelope<StoredDocument>;
  finance_get_payments_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  finance_get_payments_by_invoice_cmd: CommandEnvelope<StoredDocument[]>;
  finance_create_expense_cmd: CommandEnvelope<StoredDocument>;
  finance_update_expense_cmd: CommandEnvelope<StoredDocument>;
  finance_delete_expense_cmd: CommandEnvelope<boolean>;
  finance_get_expenses_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  finance_get_expenses_by_status_cmd: CommandEnvelope<StoredDocument[]>;
  finance_create_budget_cmd: CommandEnvelope<BudgetDocument>;
  finance_update_budget_cmd: CommandEnvelope<BudgetDocument>;
  finance_update_budget_status_cmd: CommandEnvelope<BudgetDocument>;
  finance_delete_budget_cmd: CommandEnvelope<boolean>;
  finance_get_budgets_by_org_cmd: CommandEnvelope<BudgetDocument[]>;
  finance_get_budget_variance_cmd: CommandEnvelope<BudgetVariance[]>;
  finance_get_budget_analytics_cmd: CommandEnvelope<BudgetAnalytics>;
  finance_get_finance_settings_cmd: CommandEnvelope<FinanceSettingsDocument>;
  finance_update_finance_settings_cmd: CommandEnvelope<boolean>;
  finance_get_cashier_transactions_cmd: CommandEnvelope<StoredDocument[]>;
  finance_get_cashier_transactions_filtered_cmd: CommandEnvelope<StoredDocument[]>;
  finance_get_daily_cash_summary_cmd: CommandEnvelope<DailyCashSummary>;
  finance_get_financial_summary_cmd: CommandEnvelope<FinancialSummary>;
  finance_get_finance_monthly_trends_cmd: CommandEnvelope<MonthlyTrend[]>;
  payroll_create_record_cmd: CommandEnvelope<StoredDocument>;
  payroll_get_record_cmd: CommandEnvelope<StoredDocument | null>;
  payroll_update_record_cmd: CommandEnvelope<StoredDocument | null>;
  payroll_delete_record_cmd: CommandEnvelope<boolean>;
  payroll_get_records_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_records_by_period_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_records_by_employee_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_records_for_current_org_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_org_members_for_hr_cmd: CommandEnvelope<HrMember[]>;
  payroll_create_leave_request_cmd: CommandEnvelope<StoredDocument>;
  payroll_get_leave_request_cmd: CommandEnvelope<StoredDocument | null>;
  payroll_update_leave_request_cmd: CommandEnvelope<StoredDocument | null>;
  payroll_delete_leave_request_cmd: CommandEnvelope<boolean>;
  payroll_get_leave_requests_by_org_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_leave_requests_by_status_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_leave_requests_by_employee_cmd: CommandEnvelope<StoredDocument[]>;
  payroll_get_leave_requests_for_current_org_cmd: CommandEnvelope<StoredDocument[]>;
  finance_create_cashier_transaction_cmd: CommandEnvelope<StoredDocument>;
  cashier_get_till_settings_cmd: CommandEnvelope<TillSettings>;
  library_get_books_cmd: CommandEnvelope<StoredDocument[]>;
  library_create_book_cmd: CommandEnvelope<StoredDocument>;
  library_update_book_cmd: CommandEnvelope<StoredDocument>;
  library_delete_book_cmd: CommandEnvelope<null>;
  library_get_loans_cmd: CommandEnvelope<StoredDocument[]>;
  library_create_loan_cmd: CommandEnvelope<StoredDocument>;
  library_return_loan_cmd: CommandEnvelope<StoredDocument>;
  library_delete_loan_cmd: CommandEnvelope<null>;
  library_get_stats_cmd: CommandEnvelope<LibraryStats>;
  hostel_create_room_cmd: CommandEnvelope<StoredDocument>;
  hostel_update_room_cmd: CommandEnvelope<StoredDocument>;
  hostel_delete_room_cmd: CommandEnvelope<null>;
  hostel_get_rooms_cmd: CommandEnvelope<StoredDocument[]>;
  hostel_get_stats_cmd: CommandEnvelope<HostelStats>;
  hostel_create_allocation_cmd: CommandEnvelope<StoredDocument>;
  hostel_update_allocation_cmd: CommandEnvelope<StoredDocument>;
  hostel_delete_allocation_cmd: CommandEnvelope<null>;
  hostel_get_allocations_cmd: CommandEnvelope<StoredDocument[]>;
  transport_get_routes_cmd: CommandEnvelope<StoredDocument[]>;
  transport_create_route_cmd: CommandEnvelope<StoredDocument>;
  transport_update_route_cmd: CommandEnvelope<StoredDocument>;
  transport_delete_route_cmd: CommandEnvelope<null>;
  transport_get_allocations_cmd: CommandEnvelope<StoredDocument[]>;
  transport_create_allocation_cmd: CommandEnvelope<StoredDocument>;
  transport_update_allocation_cmd: CommandEnvelope<StoredDocument>;
  transport_delete_allocation_cmd: CommandEnvelope<null>;
  transport_get_stats_cmd: CommandEnvelope<TransportStats>;
  graduation_get_cmd: CommandEnvelope<StoredDocument[]>;
  graduation_create_cmd: CommandEnvelope<StoredDocument>;
  graduation_update_cmd: CommandEnvelope<StoredDocument>;
  graduation_delete_cmd: CommandEnvelope<null>;
  graduation_get_stats_cmd: CommandEnvelope<GraduationStats>;
  communications_get_cmd: CommandEnvelope<StoredDocument[]>;
  communications_create_cmd: CommandEnvelope<StoredDocument>;
  communications_update_cmd: CommandEnvelope<StoredDocument>;
  communications_delete_cmd: CommandEnvelope<null>;
  communications_get_stats_cmd: CommandEnvelope<CommunicationsStats>;
  alumni_get_cmd: CommandEnvelope<StoredDocument[]>;
  alumni_create_cmd: CommandEnvelope<StoredDocument>;
  alumni_update_cmd: CommandEnvelope<StoredDocument>;
  alumni_delete_cmd: CommandEnvelope<null>;
  alumni_get_stats_cmd: CommandEnvelope<AlumniStats>;
  academics_get_subjects_cmd: CommandEnvelope<StoredDocument[]>;
  academics_create_subject_cmd: CommandEnvelope<StoredDocument>;
  academics_update_subject_cmd: CommandEnvelope<StoredDocument>;
  academics_delete_subject_cmd: CommandEnvelope<null>;
  academics_get_programmes_cmd: CommandEnvelope<StoredDocument[]>;
  academics_create_programme_cmd: CommandEnvelope<StoredDocument>;
  academics_update_programme_cmd: CommandEnvelope<StoredDocument>;
  academics_delete_programme_cmd: CommandEnvelope<null>;
  academics_get_stats_cmd: CommandEnvelope<AcademicsStats>;
  exams_get_cmd: CommandEnvelope<StoredDocument[]>;
  exams_create_cmd: CommandEnvelope<StoredDocument>;
  exams_update_cmd: CommandEnvelope<StoredDocument>;
  exams_delete_cmd: CommandEnvelope<null>;
  exams_get_stats_cmd: CommandEnvelope<ExamStats>;
  exams_get_results_cmd: CommandEnvelope<ExamResultDocument[]>;
  exams_upsert_result_cmd: CommandEnvelope<ExamResultDocument>;
  exams_delete_result_cmd: CommandEnvelope<null>;
  timetable_get_cmd: CommandEnvelope<StoredDocument[]>;
  timetable_get_stats_cmd: CommandEnvelope<TimetableStats>;
  timetable_create_cmd: CommandEnvelope<StoredDocument>;
  timetable_update_cmd: CommandEnvelope<StoredDocument>;
  timetable_delete_cmd: CommandEnvelope<null>;
  lms_get_cmd: CommandEnvelope<StoredDocument[]>;
  lms_get_stats_cmd: CommandEnvelope<LmsStats>;
  lms_create_cmd: CommandEnvelope<StoredDocument>;
  lms_update_cmd: CommandEnvelope<StoredDocument>;
  lms_delete_cmd: CommandEnvelope<null>;
  analytics_get_reports_page_data_cmd: CommandEnvelope<ReportsPageData>;
  analytics_get_finance_analytics_cmd: CommandEnvelope<FigureGroups>;
  analytics_get_overview_analytics_cmd: CommandEnvelope<OverviewAnalytics>;
  analytics_get_hr_analytics_cmd: CommandEnvelope<FigureGroups>;
  analytics_get_marketing_analytics_cmd: CommandEnvelope<FigureGroups>;
  analytics_get_inventory_and_pos_analytics_cmd: CommandEnvelope<FigureGroups>;
  database_get_settings_cmd: CommandEnvelope<DatabaseSettings>;
  database_save_settings_cmd: CommandEnvelope<DatabaseSettings>;
  database_test_connection_cmd: CommandEnvelope<ConnectionTestResult>;
  database_get_sync_status_cmd: CommandEnvelope<SyncStatus>;
  database_sync_now_cmd: CommandEnvelope<SyncRunResult>;
  database_push_cmd: CommandEnvelope<SyncRunResult>;
  database_pull_cmd: CommandEnvelope<SyncRunResult>;
  database_cancel_sync_cmd: CommandEnvelope<SyncCancelled>;
  database_list_logs_cmd: CommandEnvelope<SyncLogEntry[]>;
  database_list_queue_cmd: CommandEnvelope<SyncQueueEntry[]>;
  database_export_logs_cmd: CommandEnvelope<string>;
  database_export_local_cmd: CommandEnvelope<LocalDatabaseExport>;
  database_import_local_cmd: CommandEnvelope<LocalDatabaseImport>;
  backup_export_server_cmd: CommandEnvelope<ServerBackup>;
  backup_restore_server_cmd: CommandEnvelope<RestoreTotals>;
}

function callCommand<Name extends CommandName>(command: Name, args: CommandArgs[Name]): Promise<CommandAnswers[Name]> {
  return invokeCommand<CommandAnswers[Name]>(command, args);
}

// backend
export function healthCheck(): Promise<CommandAnswers['health_check']> {
  return callCommand('health_check', {});
}
export function getAppPaths(): Promise<CommandAnswers['get_app_paths']> {
  return callCommand('get_app_paths', {});
}

// store
export function readCollection(args: CommandArgs['read_collection']): Promise<CommandAnswers['read_collection']> {
  return callCommand('read_collection', args);
}
export function writeCollection(args: CommandArgs['write_collection']): Promise<CommandAnswers['write_collection']> {
  return callCommand('write_collection', args);
}
export function listDbCollections(): Promise<CommandAnswers['list_db_collections']> {
  return callCommand('list_db_collections', {});
}

// auth
export function authLogin(args: CommandArgs['auth_login']): Promise<CommandAnswers['auth_login']> {
  return callCommand('auth_login', args);
}
export function authLogout(): Promise<CommandAnswers['auth_logout']> {
  return callCommand('auth_logout', {});
}
export function authHasUsers(): Promise<CommandAnswers['auth_has_users']> {
  return callCommand('auth_has_users', {});
}
export function authGetCurrentUser(): Promise<CommandAnswers['auth_get_current_user']> {
  return callCommand('auth_get_current_user', {});
}
export function authRegisterOwner(args: CommandArgs['auth_register_owner']): Promise<CommandAnswers['auth_register_owner']> {
  return callCommand('auth_register_owner', args);
}
export function authRegisterJoin(args: CommandArgs['auth_register_join']): Promise<CommandAnswers['auth_register_join']> {
  return callCommand('auth_register_join', args);
}
export function authListPublicProfiles(): Promise<CommandAnswers['auth_list_public_profiles']> {
  return callCommand('auth_list_public_profiles', {});
}
export function authListCompanies(): Promise<CommandAnswers['auth_list_companies']> {
  return callCommand('auth_list_companies', {});
}
export function authListOfflineUsers(): Promise<CommandAnswers['auth_list_offline_users']> {
  return callCommand('auth_list_offline_users', {});
}
export function authDeleteOfflineUser(args: CommandArgs['auth_delete_offline_user']): Promise<CommandAnswers['auth_delete_offline_user']> {
  return callCommand('auth_delete_offline_user', args);
}

// orgs
export function orgCreate(args: CommandArgs['org_create_cmd']): Promise<CommandAnswers['org_create_cmd']> {
  return callCommand('org_create_cmd', args);
}
export function orgGet(args: CommandArgs['org_get_cmd']): Promise<CommandAnswers['org_get_cmd']> {
  return callCommand('org_get_cmd', args);
}
export function orgSearch(args: CommandArgs['org_search_cmd']): Promise<CommandAnswers['org_search_cmd']> {
  return callCommand('org_search_cmd', args);
}
export function orgSyncLocal(args: CommandArgs['org_sync_local_cmd'] = {}): Promise<CommandAnswers['org_sync_local_cmd']> {
  return callCommand('org_sync_local_cmd', args);
}

// users
export function joinRequestsCreate(args: CommandArgs['join_requests_create_cmd']): Promise<CommandAnswers['join_requests_create_cmd']> {
  return callCommand('join_requests_create_cmd', args);
}
export function joinRequestsImportOffline(args: CommandArgs['join_requests_import_offline_cmd']): Promise<CommandAnswers['join_requests_import_offline_cmd']> {
  return callCommand('join_requests_import_offline_cmd', args);
}
export function joinRequestsGetForCurrentOrg(): Promise<CommandAnswers['join_requests_get_for_current_org_cmd']> {
  return callCommand('join_requests_get_for_current_org_cmd', {});
}
export function joinRequestsApprove(args: CommandArgs['join_requests_approve_cmd']): Promise<CommandAnswers['join_requests_approve_cmd']> {
  return callCommand('join_requests_approve_cmd', args);
}
export function joinRequestsReject(args: CommandArgs['join_requests_reject_cmd']): Promise<CommandAnswers['join_requests_reject_cmd']> {
  return callCommand('join_requests_reject_cmd', args);
}
export function usersGetMembers(): Promise<CommandAnswers['users_get_members_cmd']> {
  return callCommand('users_get_members_cmd', {});
}
export function usersUpdateAllowedModules(args: CommandArgs['users_update_allowed_modules_cmd']): Promise<CommandAnswers['users_update_allowed_modules_cmd']> {
  return callCommand('users_update_allowed_modules_cmd', args);
}

// userProfile
export function userProfileGetCurrent(): Promise<CommandAnswers['user_profile_get_current_cmd']> {
  return callCommand('user_profile_get_current_cmd', {});
}
export function userProfileGetDisplayName(): Promise<CommandAnswers['user_profile_get_display_name_cmd']> {
  return callCommand('user_profile_get_display_name_cmd', {});
}
export function userProfileUpdateCurrent(args: CommandArgs['user_profile_update_current_cmd']): Promise<CommandAnswers['user_profile_update_current_cmd']> {
  return callCommand('user_profile_update_current_cmd', args);
}

// auditLog
export function auditCreateAuditLog(args: CommandArgs['audit_create_audit_log_cmd']): Promise<CommandAnswers['audit_create_audit_log_cmd']> {
  return callCommand('audit_create_audit_log_cmd', args);
}
export function auditGetAuditLog(args: CommandArgs['audit_get_audit_log_cmd']): Promise<CommandAnswers['audit_get_audit_log_cmd']> {
  return callCommand('audit_get_audit_log_cmd', args);
}
export function auditGetAuditLogsByOrg(args: CommandArgs['audit_get_audit_logs_by_org_cmd']): Promise<CommandAnswers['audit_get_audit_logs_by_org_cmd']> {
  return callCommand('audit_get_audit_logs_by_org_cmd', args);
}
export function auditGetAuditLogsByActor(args: CommandArgs['audit_get_audit_logs_by_actor_cmd']): Promise<CommandAnswers['audit_get_audit_logs_by_actor_cmd']> {
  return callCommand('audit_get_audit_logs_by_actor_cmd', args);
}
export function auditGetAuditLogsByAction(args: CommandArgs['audit_get_audit_logs_by_action_cmd']): Promise<CommandAnswers['audit_get_audit_logs_by_action_cmd']> {
  return callCommand('audit_get_audit_logs_by_action_cmd', args);
}
export function auditGetAuditLogsByResource(args: CommandArgs['audit_get_audit_logs_by_resource_cmd']): Promise<CommandAnswers['audit_get_audit_logs_by_resource_cmd']> {
  return callCommand('audit_get_audit_logs_by_resource_cmd', args);
}
export function auditGetAuditLogsByDateRange(args: CommandArgs['audit_get_audit_logs_by_date_range_cmd']): Promise<CommandAnswers['audit_get_audit_logs_by_date_range_cmd']> {
  return callCommand('audit_get_audit_logs_by_date_range_cmd', args);
}
export function auditDeleteOldAuditLogs(args: CommandArgs['audit_delete_old_audit_logs_cmd']): Promise<CommandAnswers['audit_delete_old_audit_logs_cmd']> {
  return callCommand('audit_delete_old_audit_logs_cmd', args);
}

// school
export function schoolGetStudents(args: CommandArgs['school_get_students_cmd'] = {}): Promise<CommandAnswers['school_get_students_cmd']> {
  return callCommand('school_get_students_cmd', args);
}
export function schoolGetStudent(args: CommandArgs['school_get_student_cmd']): Promise<CommandAnswers['school_get_student_cmd']> {
  return callCommand('school_get_student_cmd', args);
}
export function schoolCreateStudent(args: CommandArgs['school_create_student_cmd']): Promise<CommandAnswers['school_create_student_cmd']> {
  return callCommand('school_create_student_cmd', args);
}
export function schoolUpdateStudent(args: CommandArgs['school_update_student_cmd']): Promise<CommandAnswers['school_update_student_cmd']> {
  return callCommand('school_update_student_cmd', args);
}
export function schoolDeleteStudent(args: CommandArgs['school_delete_student_cmd']): Promise<CommandAnswers['school_delete_student_cmd']> {
  return callCommand('school_delete_student_cmd', args);
}
export function schoolGetClasses(args: CommandArgs['school_get_classes_cmd'] = {}): Promise<CommandAnswers['school_get_classes_cmd']> {
  return callCommand('school_get_classes_cmd', args);
}
export function schoolCreateClass(args: CommandArgs['school_create_class_cmd']): Promise<CommandAnswers['school_create_class_cmd']> {
  return callCommand('school_create_class_cmd', args);
}
export function schoolUpdateClass(args: CommandArgs['school_update_class_cmd']): Promise<CommandAnswers['school_update_class_cmd']> {
  return callCommand('school_update_class_cmd', args);
}
export function schoolDeleteClass(args: CommandArgs['school_delete_class_cmd']): Promise<CommandAnswers['school_delete_class_cmd']> {
  return callCommand('school_delete_class_cmd', args);
}
export function schoolCreateClassesFromTemplates(args: CommandArgs['school_create_classes_from_templates_cmd']): Promise<CommandAnswers['school_create_classes_from_templates_cmd']> {
  return callCommand('school_create_classes_from_templates_cmd', args);
}
export function schoolGetSettings(args: CommandArgs['school_get_settings_cmd'] = {}): Promise<CommandAnswers['school_get_settings_cmd']> {
  return callCommand('school_get_settings_cmd', args);
}
export function schoolUpdateSettings(args: CommandArgs['school_update_settings_cmd']): Promise<CommandAnswers['school_update_settings_cmd']> {
  return callCommand('school_update_settings_cmd', args);
}
export function schoolGetCurrentAcademicTerm(): Promise<CommandAnswers['school_get_current_academic_term_cmd']> {
  return callCommand('school_get_current_academic_term_cmd', {});
}
export function schoolGetReceiptFeeInfo(args: CommandArgs['school_get_receipt_fee_info_cmd']): Promise<CommandAnswers['school_get_receipt_fee_info_cmd']> {
  return callCommand('school_get_receipt_fee_info_cmd', args);
}
export function schoolGetStudentTermFeeBalance(args: CommandArgs['school_get_student_term_fee_balance_cmd']): Promise<CommandAnswers['school_get_student_term_fee_balance_cmd']> {
  return callCommand('school_get_student_term_fee_balance_cmd', args);
}
export function schoolBuildFeeSnapshot(args: CommandArgs['school_build_fee_snapshot_cmd']): Promise<CommandAnswers['school_build_fee_snapshot_cmd']> {
  return callCommand('school_build_fee_snapshot_cmd', args);
}
export function schoolGetDashboardStats(args: CommandArgs['school_get_dashboard_stats_cmd'] = {}): Promise<CommandAnswers['school_get_dashboard_stats_cmd']> {
  return callCommand('school_get_dashboard_stats_cmd', args);
}
export function schoolGetStudentsWithBalances(args: CommandArgs['school_get_students_with_balances_cmd'] = {}): Promise<CommandAnswers['school_get_students_with_balances_cmd']> {
  return callCommand('school_get_students_with_balances_cmd', args);
}

// fees
export function feesGetInvoices(args: CommandArgs['fees_get_invoices_cmd'] = {}): Promise<CommandAnswers['fees_get_invoices_cmd']> {
  return callCommand('fees_get_invoices_cmd', args);
}
export function feesCreateInvoice(args: CommandArgs['fees_create_invoice_cmd']): Promise<CommandAnswers['fees_create_invoice_cmd']> {
  return callCommand('fees_create_invoice_cmd', args);
}
export function feesUpdateInvoice(args: CommandArgs['fees_update_invoice_cmd']): Promise<CommandAnswers['fees_update_invoice_cmd']> {
  return callCommand('fees_update_invoice_cmd', args);
}
export function feesDeleteInvoice(args: CommandArgs['fees_delete_invoice_cmd']): Promise<CommandAnswers['fees_delete_invoice_cmd']> {
  return callCommand('fees_delete_invoice_cmd', args);
}
export function feesGetStructures(args: CommandArgs['fees_get_structures_cmd'] = {}): Promise<CommandAnswers['fees_get_structures_cmd']> {
  return callCommand('fees_get_structures_cmd', args);
}
export function feesCreateStructure(args: CommandArgs['fees_create_structure_cmd']): Promise<CommandAnswers['fees_create_structure_cmd']> {
  return callCommand('fees_create_structure_cmd', args);
}
export function feesUpdateStructure(args: CommandArgs['fees_update_structure_cmd']): Promise<CommandAnswers['fees_update_structure_cmd']> {
  return callCommand('fees_update_structure_cmd', args);
}
export function feesDeleteStructure(args: CommandArgs['fees_delete_structure_cmd']): Promise<CommandAnswers['fees_delete_structure_cmd']> {
  return callCommand('fees_delete_structure_cmd', args);
}
export function feesGetScholarships(args: CommandArgs['fees_get_scholarships_cmd'] = {}): Promise<CommandAnswers['fees_get_scholarships_cmd']> {
  return callCommand('fees_get_scholarships_cmd', args);
}
export function feesCreateScholarship(args: CommandArgs['fees_create_scholarship_cmd']): Promise<CommandAnswers['fees_create_scholarship_cmd']> {
  return callCommand('fees_create_scholarship_cmd', args);
}
export function feesUpdateScholarship(args: CommandArgs['fees_update_scholarship_cmd']): Promise<CommandAnswers['fees_update_scholarship_cmd']> {
  return callCommand('fees_update_scholarship_cmd', args);
}
export function feesDeleteScholarship(args: CommandArgs['fees_delete_scholarship_cmd']): Promise<CommandAnswers['fees_delete_scholarship_cmd']> {
  return callCommand('fees_delete_scholarship_cmd', args);
}
export function feesGetStats(): Promise<CommandAnswers['fees_get_stats_cmd']> {
  return callCommand('fees_get_stats_cmd', {});
}

// payments
export function paymentsInitiatePosPaynowPayment(args: CommandArgs['payments_initiate_pos_paynow_payment_cmd']): Promise<CommandAnswers['payments_initiate_pos_paynow_payment_cmd']> {
  return callCommand('payments_initiate_pos_paynow_payment_cmd', args);
}
export function paymentsGetForCurrentOrg(): Promise<CommandAnswers['payments_get_for_current_org_cmd']> {
  return callCommand('payments_get_for_current_org_cmd', {});
}
export function paymentsGetForOrg(args: CommandArgs['payments_get_for_org_cmd']): Promise<CommandAnswers['payments_get_for_org_cmd']> {
  return callCommand('payments_get_for_org_cmd', args);
}

// currencies
export function currenciesGetAllCurrencies(): Promise<CommandAnswers['currencies_get_all_currencies_cmd']> {
  return callCommand('currencies_get_all_currencies_cmd', {});
}
export function currenciesGetCurrency(args: CommandArgs['currencies_get_currency_cmd']): Promise<CommandAnswers['currencies_get_currency_cmd']> {
  return callCommand('currencies_get_currency_cmd', args);
}
export function currenciesGetCurrencyByCode(args: CommandArgs['currencies_get_currency_by_code_cmd']): Promise<CommandAnswers['currencies_get_currency_by_code_cmd']> {
  return callCommand('currencies_get_currency_by_code_cmd', args);
}
export function currenciesCreateCurrency(args: CommandArgs['currencies_create_currency_cmd']): Promise<CommandAnswers['currencies_create_currency_cmd']> {
  return callCommand('currencies_create_currency_cmd', args);
}
export function currenciesUpdateCurrency(args: CommandArgs['currencies_update_currency_cmd']): Promise<CommandAnswers['currencies_update_currency_cmd']> {
  return callCommand('currencies_update_currency_cmd', args);
}
export function currenciesDeleteCurrency(args: CommandArgs['currencies_delete_currency_cmd']): Promise<CommandAnswers['currencies_delete_currency_cmd']> {
  return callCommand('currencies_delete_currency_cmd', args);
}
export function currenciesGetUsdExchangeRates(): Promise<CommandAnswers['currencies_get_usd_exchange_rates_cmd']> {
  return callCommand('currencies_get_usd_exchange_rates_cmd', {});
}
export function currenciesUpdateExchangeRates(args: CommandArgs['currencies_update_exchange_rates_cmd']): Promise<CommandAnswers['currencies_update_exchange_rates_cmd']> {
  return callCommand('currencies_update_exchange_rates_cmd', args);
}
export function currenciesConvertCurrency(args: CommandArgs['currencies_convert_currency_cmd']): Promise<CommandAnswers['currencies_convert_currency_cmd']> {
  return callCommand('currencies_convert_currency_cmd', args);
}

// receipt
export function receiptGetDesignForCurrentOrg(): Promise<CommandAnswers['receipt_get_design_for_current_org_cmd']> {
  return callCommand('receipt_get_design_for_current_org_cmd', {});
}
export function receiptUpdateDesignForCurrentOrg(args: CommandArgs['receipt_update_design_for_current_org_cmd']): Promise<CommandAnswers['receipt_update_design_for_current_org_cmd']> {
  return callCommand('receipt_update_design_for_current_org_cmd', args);
}

// admissions
export function admissionsCreate(args: CommandArgs['admissions_create_cmd']): Promise<CommandAnswers['admissions_create_cmd']> {
  return callCommand('admissions_create_cmd', args);
}
export function admissionsUpdate(args: CommandArgs['admissions_update_cmd']): Promise<CommandAnswers['admissions_update_cmd']> {
  return callCommand('admissions_update_cmd', args);
}
export function admissionsDelete(args: CommandArgs['admissions_delete_cmd']): Promise<CommandAnswers['admissions_delete_cmd']> {
  return callCommand('admissions_delete_cmd', args);
}
export function admissionsGet(args: CommandArgs['admissions_get_cmd'] = {}): Promise<CommandAnswers['admissions_get_cmd']> {
  return callCommand('admissions_get_cmd', args);
}
export function admissionsGetStats(args: CommandArgs['admissions_get_stats_cmd'] = {}): Promise<CommandAnswers['admissions_get_stats_cmd']> {
  return callCommand('admissions_get_stats_cmd', args);
}
export function admissionsEnroll(args: CommandArgs['admissions_enroll_cmd']): Promise<CommandAnswers['admissions_enroll_cmd']> {
  return callCommand('admissions_enroll_cmd', args);
}

// attendance
export function attendanceUpsert(args: CommandArgs['attendance_upsert_cmd']): Promise<CommandAnswers['attendance_upsert_cmd']> {
  return callCommand('attendance_upsert_cmd', args);
}
export function attendanceBulkUpsert(args: CommandArgs['attendance_bulk_upsert_cmd']): Promise<CommandAnswers['attendance_bulk_upsert_cmd']> {
  return callCommand('attendance_bulk_upsert_cmd', args);
}
export function attendanceDelete(args: CommandArgs['attendance_delete_cmd']): Promise<CommandAnswers['attendance_delete_cmd']> {
  return callCommand('attendance_delete_cmd', args);
}
export function attendanceGet(args: CommandArgs['attendance_get_cmd'] = {}): Promise<CommandAnswers['attendance_get_cmd']> {
  return callCommand('attendance_get_cmd', args);
}
export function attendanceGetStats(args: CommandArgs['attendance_get_stats_cmd']): Promise<CommandAnswers['attendance_get_stats_cmd']> {
  return callCommand('attendance_get_stats_cmd', args);
}
export function attendanceGetTermStats(args: CommandArgs['attendance_get_term_stats_cmd'] = {}): Promise<CommandAnswers['attendance_get_term_stats_cmd']> {
  return callCommand('attendance_get_term_stats_cmd', args);
}

// discipline
export function disciplineGet(args: CommandArgs['discipline_get_cmd'] = {}): Promise<CommandAnswers['discipline_get_cmd']> {
  return callCommand('discipline_get_cmd', args);
}
export function disciplineGetStats(args: CommandArgs['discipline_get_stats_cmd'] = {}): Promise<CommandAnswers['discipline_get_stats_cmd']> {
  return callCommand('discipline_get_stats_cmd', args);
}
export function disciplineCreate(args: CommandArgs['discipline_create_cmd']): Promise<CommandAnswers['discipline_create_cmd']> {
  return callCommand('discipline_create_cmd', args);
}
export function disciplineUpdate(args: CommandArgs['discipline_update_cmd']): Promise<CommandAnswers['discipline_update_cmd']> {
  return callCommand('discipline_update_cmd', args);
}
export function disciplineDelete(args: CommandArgs['discipline_delete_cmd']): Promise<CommandAnswers['discipline_delete_cmd']> {
  return callCommand('discipline_delete_cmd', args);
}

// health
export function healthGet(args: CommandArgs['health_get_cmd'] = {}): Promise<CommandAnswers['health_get_cmd']> {
  return callCommand('health_get_cmd', args);
}
export function healthGetStats(args: CommandArgs['health_get_stats_cmd'] = {}): Promise<CommandAnswers['health_get_stats_cmd']> {
  return callCommand('health_get_stats_cmd', args);
}
export function healthCreate(args: CommandArgs['health_create_cmd']): Promise<CommandAnswers['health_create_cmd']> {
  return callCommand('health_create_cmd', args);
}
export function healthUpdate(args: CommandArgs['health_update_cmd']): Promise<CommandAnswers['health_update_cmd']> {
  return callCommand('health_update_cmd', args);
}
export function healthDelete(args: CommandArgs['health_delete_cmd']): Promise<CommandAnswers['health_delete_cmd']> {
  return callCommand('health_delete_cmd', args);
}

// security
export function securityGet(args: CommandArgs['security_get_cmd'] = {}): Promise<CommandAnswers['security_get_cmd']> {
  return callCommand('security_get_cmd', args);
}
export function securityGetStats(args: CommandArgs['security_get_stats_cmd'] = {}): Promise<CommandAnswers['security_get_stats_cmd']> {
  return callCommand('security_get_stats_cmd', args);
}
export function securityCreate(args: CommandArgs['security_create_cmd']): Promise<CommandAnswers['security_create_cmd']> {
  return callCommand('security_create_cmd', args);
}
export function securityUpdate(args: CommandArgs['security_update_cmd']): Promise<CommandAnswers['security_update_cmd']> {
  return callCommand('security_update_cmd', args);
}
export function securityDelete(args: CommandArgs['security_delete_cmd']): Promise<CommandAnswers['security_delete_cmd']> {
  return callCommand('security_delete_cmd', args);
}

// admin
export function adminLoadPanel(): Promise<CommandAnswers['admin_load_panel_cmd']> {
  return callCommand('admin_load_panel_cmd', {});
}
export function adminUpdateUserModules(args: CommandArgs['admin_update_user_modules_cmd']): Promise<CommandAnswers['admin_update_user_modules_cmd']> {
  return callCommand('admin_update_user_modules_cmd', args);
}
export function adminUpdateOrg(args: CommandArgs['admin_update_org_cmd']): Promise<CommandAnswers['admin_update_org_cmd']> {
  return callCommand('admin_update_org_cmd', args);
}
export function adminApproveJoinRequest(args: CommandArgs['admin_approve_join_request_cmd']): Promise<CommandAnswers['admin_approve_join_request_cmd']> {
  return callCommand('admin_approve_join_request_cmd', args);
}
export function adminRejectJoinRequest(args: CommandArgs['admin_reject_join_request_cmd']): Promise<CommandAnswers['admin_reject_join_request_cmd']> {
  return callCommand('admin_reject_join_request_cmd', args);
}
export function adminListLocalUsers(): Promise<CommandAnswers['admin_list_local_users_cmd']> {
  return callCommand('admin_list_local_users_cmd', {});
}
export function adminDeleteLocalUser(args: CommandArgs['admin_delete_local_user_cmd']): Promise<CommandAnswers['admin_delete_local_user_cmd']> {
  return callCommand('admin_delete_local_user_cmd', args);
}
export function adminListLocalCompanies(): Promise<CommandAnswers['admin_list_local_companies_cmd']> {
  return callCommand('admin_list_local_companies_cmd', {});
}
export function adminDeleteLocalCompany(args: CommandArgs['admin_delete_local_company_cmd']): Promise<CommandAnswers['admin_delete_local_company_cmd']> {
  return callCommand('admin_delete_local_company_cmd', args);
}

// developer
export function developerGetSettings(args: CommandArgs['developer_get_settings_cmd'] = {}): Promise<CommandAnswers['developer_get_settings_cmd']> {
  return callCommand('developer_get_settings_cmd', args);
}
export function developerUpdateSettings(args: CommandArgs['developer_update_settings_cmd']): Promise<CommandAnswers['developer_update_settings_cmd']> {
  return callCommand('developer_update_settings_cmd', args);
}

// overrides
export function overridesEnsureProject(): Promise<CommandAnswers['overrides_ensure_project_cmd']> {
  return callCommand('overrides_ensure_project_cmd', {});
}
export function overridesListFiles(): Promise<CommandAnswers['overrides_list_files_cmd']> {
  return callCommand('overrides_list_files_cmd', {});
}
export function overridesGetFile(args: CommandArgs['overrides_get_file_cmd']): Promise<CommandAnswers['overrides_get_file_cmd']> {
  return callCommand('overrides_get_file_cmd', args);
}
export function overridesUpsertFile(args: CommandArgs['overrides_upsert_file_cmd']): Promise<CommandAnswers['overrides_upsert_file_cmd']> {
  return callCommand('overrides_upsert_file_cmd', args);
}
export function overridesDeleteFile(args: CommandArgs['overrides_delete_file_cmd']): Promise<CommandAnswers['overrides_delete_file_cmd']> {
  return callCommand('overrides_delete_file_cmd', args);
}
export function overridesResolveOrDefault(args: CommandArgs['overrides_resolve_or_default_cmd']): Promise<CommandAnswers['overrides_resolve_or_default_cmd']> {
  return callCommand('overrides_resolve_or_default_cmd', args);
}
export function overridesRunShellCommand(args: CommandArgs['overrides_run_shell_command_cmd']): Promise<CommandAnswers['overrides_run_shell_command_cmd']> {
  return callCommand('overrides_run_shell_command_cmd', args);
}

// userRequests
export function userRequestsCreateUserRequest(args: CommandArgs['user_requests_create_user_request_cmd']): Promise<CommandAnswers['user_requests_create_user_request_cmd']> {
  return callCommand('user_requests_create_user_request_cmd', args);
}
export function userRequestsGetUserRequest(args: CommandArgs['user_requests_get_user_request_cmd']): Promise<CommandAnswers['user_requests_get_user_request_cmd']> {
  return callCommand('user_requests_get_user_request_cmd', args);
}
export function userRequestsUpdateUserRequest(args: CommandArgs['user_requests_update_user_request_cmd']): Promise<CommandAnswers['user_requests_update_user_request_cmd']> {
  return callCommand('user_requests_update_user_request_cmd', args);
}
export function userRequestsDeleteUserRequest(args: CommandArgs['user_requests_delete_user_request_cmd']): Promise<CommandAnswers['user_requests_delete_user_request_cmd']> {
  return callCommand('user_requests_delete_user_request_cmd', args);
}
export function userRequestsGetUserRequestsByOrg(args: CommandArgs['user_requests_get_user_requests_by_org_cmd']): Promise<CommandAnswers['user_requests_get_user_requests_by_org_cmd']> {
  return callCommand('user_requests_get_user_requests_by_org_cmd', args);
}
export function userRequestsGetUserRequestsByStatus(args: CommandArgs['user_requests_get_user_requests_by_status_cmd']): Promise<CommandAnswers['user_requests_get_user_requests_by_status_cmd']> {
  return callCommand('user_requests_get_user_requests_by_status_cmd', args);
}
export function userRequestsGetUserRequestsByUser(args: CommandArgs['user_requests_get_user_requests_by_user_cmd']): Promise<CommandAnswers['user_requests_get_user_requests_by_user_cmd']> {
  return callCommand('user_requests_get_user_requests_by_user_cmd', args);
}
export function userRequestsGetUserRequestsForCurrentOrg(args: CommandArgs['user_requests_get_user_requests_for_current_org_cmd'] = {}): Promise<CommandAnswers['user_requests_get_user_requests_for_current_org_cmd']> {
  return callCommand('user_requests_get_user_requests_for_current_org_cmd', args);
}

// assets
export function assetsCreateAsset(args: CommandArgs['assets_create_asset_cmd']): Promise<CommandAnswers['assets_create_asset_cmd']> {
  return callCommand('assets_create_asset_cmd', args);
}
export function assetsGetAsset(args: CommandArgs['assets_get_asset_cmd']): Promise<CommandAnswers['assets_get_asset_cmd']> {
  return callCommand('assets_get_asset_cmd', args);
}
export function assetsGetAssetsByOrg(args: CommandArgs['assets_get_assets_by_org_cmd']): Promise<CommandAnswers['assets_get_assets_by_org_cmd']> {
  return callCommand('assets_get_assets_by_org_cmd', args);
}
export function assetsGetAssetsForCurrentOrg(args: CommandArgs['assets_get_assets_for_current_org_cmd'] = {}): Promise<CommandAnswers['assets_get_assets_for_current_org_cmd']> {
  return callCommand('assets_get_assets_for_current_org_cmd', args);
}
export function assetsGetAssetsByStatus(args: CommandArgs['assets_get_assets_by_status_cmd']): Promise<CommandAnswers['assets_get_assets_by_status_cmd']> {
  return callCommand('assets_get_assets_by_status_cmd', args);
}
export function assetsGetAssetsByUser(args: CommandArgs['assets_get_assets_by_user_cmd']): Promise<CommandAnswers['assets_get_assets_by_user_cmd']> {
  return callCommand('assets_get_assets_by_user_cmd', args);
}
export function assetsGetAssetByTag(args: CommandArgs['assets_get_asset_by_tag_cmd']): Promise<CommandAnswers['assets_get_asset_by_tag_cmd']> {
  return callCommand('assets_get_asset_by_tag_cmd', args);
}
export function assetsUpdateAsset(args: CommandArgs['assets_update_asset_cmd']): Promise<CommandAnswers['assets_update_asset_cmd']> {
  return callCommand('assets_update_asset_cmd', args);
}
export function assetsAssignAssetToUser(args: CommandArgs['assets_assign_asset_to_user_cmd']): Promise<CommandAnswers['assets_assign_asset_to_user_cmd']> {
  return callCommand('assets_assign_asset_to_user_cmd', args);
}
export function assetsDeleteAsset(args: CommandArgs['assets_delete_asset_cmd']): Promise<CommandAnswers['assets_delete_asset_cmd']> {
  return callCommand('assets_delete_asset_cmd', args);
}

// accounting
export function accountingGetSettings(args: CommandArgs['accounting_get_settings_cmd'] = {}): Promise<CommandAnswers['accounting_get_settings_cmd']> {
  return callCommand('accounting_get_settings_cmd', args);
}
export function accountingUpdateSettings(args: CommandArgs['accounting_update_settings_cmd']): Promise<CommandAnswers['accounting_update_settings_cmd']> {
  return callCommand('accounting_update_settings_cmd', args);
}
export function accountingGetChartOfAccounts(args: CommandArgs['accounting_get_chart_of_accounts_cmd'] = {}): Promise<CommandAnswers['accounting_get_chart_of_accounts_cmd']> {
  return callCommand('accounting_get_chart_of_accounts_cmd', args);
}
export function accountingGetJournalEntries(args: CommandArgs['accounting_get_journal_entries_cmd'] = {}): Promise<CommandAnswers['accounting_get_journal_entries_cmd']> {
  return callCommand('accounting_get_journal_entries_cmd', args);
}
export function accountingGetTrialBalance(args: CommandArgs['accounting_get_trial_balance_cmd'] = {}): Promise<CommandAnswers['accounting_get_trial_balance_cmd']> {
  return callCommand('accounting_get_trial_balance_cmd', args);
}
export function accountingGetStatements(args: CommandArgs['accounting_get_statements_cmd'] = {}): Promise<CommandAnswers['accounting_get_statements_cmd']> {
  return callCommand('accounting_get_statements_cmd', args);
}
export function accountingBackfill(args: CommandArgs['accounting_backfill_cmd'] = {}): Promise<CommandAnswers['accounting_backfill_cmd']> {
  return callCommand('accounting_backfill_cmd', args);
}
export function accountingGetOpsLedgerNet(args: CommandArgs['accounting_get_ops_ledger_net_cmd'] = {}): Promise<CommandAnswers['accounting_get_ops_ledger_net_cmd']> {
  return callCommand('accounting_get_ops_ledger_net_cmd', args);
}
export function accountingReconcile(args: CommandArgs['accounting_reconcile_cmd']): Promise<CommandAnswers['accounting_reconcile_cmd']> {
  return callCommand('accounting_reconcile_cmd', args);
}

// finance
export function financeCreateInvoice(args: CommandArgs['finance_create_invoice_cmd']): Promise<CommandAnswers['finance_create_invoice_cmd']> {
  return callCommand('finance_create_invoice_cmd', args);
}
export function financeGetInvoice(args: CommandArgs['finance_get_invoice_cmd']): Promise<CommandAnswers['finance_get_invoice_cmd']> {
  return callCommand('finance_get_invoice_cmd', args);
}
export function financeUpdateInvoice(args: CommandArgs['finance_update_invoice_cmd']): Promise<CommandAnswers['finance_update_invoice_cmd']> {
  return callCommand('finance_update_invoice_cmd', args);
}
export function financeDeleteInvoice(args: CommandArgs['finance_delete_invoice_cmd']): Promise<CommandAnswers['finance_delete_invoice_cmd']> {
  return callCommand('finance_delete_invoice_cmd', args);
}
export function financeGetInvoicesByOrg(args: CommandArgs['finance_get_invoices_by_org_cmd'] = {}): Promise<CommandAnswers['finance_get_invoices_by_org_cmd']> {
  return callCommand('finance_get_invoices_by_org_cmd', args);
}
export function financeCreatePayment(args: CommandArgs['finance_create_payment_cmd']): Promise<CommandAnswers['finance_create_payment_cmd']> {
  return callCommand('finance_create_payment_cmd', args);
}
export function financeUpdatePayment(args: CommandArgs['finance_update_payment_cmd']): Promise<CommandAnswers['finance_update_payment_cmd']> {
  return callCommand('finance_update_payment_cmd', args);
}
export function financeGetPaymentsByOrg(args: CommandArgs['finance_get_payments_by_org_cmd'] = {}): Promise<CommandAnswers['finance_get_payments_by_org_cmd']> {
  return callCommand('finance_get_payments_by_org_cmd', args);
}
export function financeGetPaymentsByInvoice(args: CommandArgs['finance_get_payments_by_invoice_cmd']): Promise<CommandAnswers['finance_get_payments_by_invoice_cmd']> {
  return callCommand('finance_get_payments_by_invoice_cmd', args);
}
export function financeCreateExpense(args: CommandArgs['finance_create_expense_cmd']): Promise<CommandAnswers['finance_create_expense_cmd']> {
  return callCommand('finance_create_expense_cmd', args);
}
export function financeUpdateExpense(args: CommandArgs['finance_update_expense_cmd']): Promise<CommandAnswers['finance_update_expense_cmd']> {
  return callCommand('finance_update_expense_cmd', args);
}
export function financeDeleteExpense(args: CommandArgs['finance_delete_expense_cmd']): Promise<CommandAnswers['finance_delete_expense_cmd']> {
  return callCommand('finance_delete_expense_cmd', args);
}
export function financeGetExpensesByOrg(args: CommandArgs['finance_get_expenses_by_org_cmd'] = {}): Promise<CommandAnswers['finance_get_expenses_by_org_cmd']> {
  return callCommand('finance_get_expenses_by_org_cmd', args);
}
export function financeGetExpensesByStatus(args: CommandArgs['finance_get_expenses_by_status_cmd']): Promise<CommandAnswers['finance_get_expenses_by_status_cmd']> {
  return callCommand('finance_get_expenses_by_status_cmd', args);
}
export function financeCreateBudget(args: CommandArgs['finance_create_budget_cmd']): Promise<CommandAnswers['finance_create_budget_cmd']> {
  return callCommand('finance_create_budget_cmd', args);
}
export function financeUpdateBudget(args: CommandArgs['finance_update_budget_cmd']): Promise<CommandAnswers['finance_update_budget_cmd']> {
  return callCommand('finance_update_budget_cmd', args);
}
export function financeUpdateBudgetStatus(args: CommandArgs['finance_update_budget_status_cmd']): Promise<CommandAnswers['finance_update_budget_status_cmd']> {
  return callCommand('finance_update_budget_status_cmd', args);
}
export function financeDeleteBudget(args: CommandArgs['finance_delete_budget_cmd']): Promise<CommandAnswers['finance_delete_budget_cmd']> {
  return callCommand('finance_delete_budget_cmd', args);
}
export function financeGetBudgetsByOrg(args: CommandArgs['finance_get_budgets_by_org_cmd'] = {}): Promise<CommandAnswers['finance_get_budgets_by_org_cmd']> {
  return callCommand('finance_get_budgets_by_org_cmd', args);
}
export function financeGetBudgetVariance(args: CommandArgs['finance_get_budget_variance_cmd'] = {}): Promise<CommandAnswers['finance_get_budget_variance_cmd']> {
  return callCommand('finance_get_budget_variance_cmd', args);
}
export function financeGetBudgetAnalytics(args: CommandArgs['finance_get_budget_analytics_cmd'] = {}): Promise<CommandAnswers['finance_get_budget_analytics_cmd']> {
  return callCommand('finance_get_budget_analytics_cmd', args);
}
export function financeGetFinanceSettings(args: CommandArgs['finance_get_finance_settings_cmd'] = {}): Promise<CommandAnswers['finance_get_finance_settings_cmd']> {
  return callCommand('finance_get_finance_settings_cmd', args);
}
export function financeUpdateFinanceSettings(args: CommandArgs['finance_update_finance_settings_cmd']): Promise<CommandAnswers['finance_update_finance_settings_cmd']> {
  return callCommand('finance_update_finance_settings_cmd', args);
}
export function financeGetCashierTransactions(args: CommandArgs['finance_get_cashier_transactions_cmd'] = {}): Promise<CommandAnswers['finance_get_cashier_transactions_cmd']> {
  return callCommand('finance_get_cashier_transactions_cmd', args);
}
export function financeGetCashierTransactionsFiltered(args: CommandArgs['finance_get_cashier_transactions_filtered_cmd'] = {}): Promise<CommandAnswers['finance_get_cashier_transactions_filtered_cmd']> {
  return callCommand('finance_get_cashier_transactions_filtered_cmd', args);
}
export function financeGetDailyCashSummary(args: CommandArgs['finance_get_daily_cash_summary_cmd'] = {}): Promise<CommandAnswers['finance_get_daily_cash_summary_cmd']> {
  return callCommand('finance_get_daily_cash_summary_cmd', args);
}
export function financeGetFinancialSummary(args: CommandArgs['finance_get_financial_summary_cmd'] = {}): Promise<CommandAnswers['finance_get_financial_summary_cmd']> {
  return callCommand('finance_get_financial_summary_cmd', args);
}
export function financeGetFinanceMonthlyTrends(args: CommandArgs['finance_get_finance_monthly_trends_cmd'] = {}): Promise<CommandAnswers['finance_get_finance_monthly_trends_cmd']> {
  return callCommand('finance_get_finance_monthly_trends_cmd', args);
}

// payroll
export function payrollCreateRecord(args: CommandArgs['payroll_create_record_cmd']): Promise<CommandAnswers['payroll_create_record_cmd']> {
  return callCommand('payroll_create_record_cmd', args);
}
export function payrollGetRecord(args: CommandArgs['payroll_get_record_cmd']): Promise<CommandAnswers['payroll_get_record_cmd']> {
  return callCommand('payroll_get_record_cmd', args);
}
export function payrollUpdateRecord(args: CommandArgs['payroll_update_record_cmd']): Promise<CommandAnswers['payroll_update_record_cmd']> {
  return callCommand('payroll_update_record_cmd', args);
}
export function payrollDeleteRecord(args: CommandArgs['payroll_delete_record_cmd']): Promise<CommandAnswers['payroll_delete_record_cmd']> {
  return callCommand('payroll_delete_record_cmd', args);
}
export function payrollGetRecordsByOrg(args: CommandArgs['payroll_get_records_by_org_cmd']): Promise<CommandAnswers['payroll_get_records_by_org_cmd']> {
  return callCommand('payroll_get_records_by_org_cmd', args);
}
export function payrollGetRecordsByPeriod(args: CommandArgs['payroll_get_records_by_period_cmd']): Promise<CommandAnswers['payroll_get_records_by_period_cmd']> {
  return callCommand('payroll_get_records_by_period_cmd', args);
}
export function payrollGetRecordsByEmployee(args: CommandArgs['payroll_get_records_by_employee_cmd']): Promise<CommandAnswers['payroll_get_records_by_employee_cmd']> {
  return callCommand('payroll_get_records_by_employee_cmd', args);
}
export function payrollGetRecordsForCurrentOrg(args: CommandArgs['payroll_get_records_for_current_org_cmd'] = {}): Promise<CommandAnswers['payroll_get_records_for_current_org_cmd']> {
  return callCommand('payroll_get_records_for_current_org_cmd', args);
}
export function payrollGetOrgMembersForHr(): Promise<CommandAnswers['payroll_get_org_members_for_hr_cmd']> {
  return callCommand('payroll_get_org_members_for_hr_cmd', {});
}
export function payrollCreateLeaveRequest(args: CommandArgs['payroll_create_leave_request_cmd']): Promise<CommandAnswers['payroll_create_leave_request_cmd']> {
  return callCommand('payroll_create_leave_request_cmd', args);
}
export function payrollGetLeaveRequest(args: CommandArgs['payroll_get_leave_request_cmd']): Promise<CommandAnswers['payroll_get_leave_request_cmd']> {
  return callCommand('payroll_get_leave_request_cmd', args);
}
export function payrollUpdateLeaveRequest(args: CommandArgs['payroll_update_leave_request_cmd']): Promise<CommandAnswers['payroll_update_leave_request_cmd']> {
  return callCommand('payroll_update_leave_request_cmd', args);
}
export function payrollDeleteLeaveRequest(args: CommandArgs['payroll_delete_leave_request_cmd']): Promise<CommandAnswers['payroll_delete_leave_request_cmd']> {
  return callCommand('payroll_delete_leave_request_cmd', args);
}
export function payrollGetLeaveRequestsByOrg(args: CommandArgs['payroll_get_leave_requests_by_org_cmd']): Promise<CommandAnswers['payroll_get_leave_requests_by_org_cmd']> {
  return callCommand('payroll_get_leave_requests_by_org_cmd', args);
}
export function payrollGetLeaveRequestsByStatus(args: CommandArgs['payroll_get_leave_requests_by_status_cmd']): Promise<CommandAnswers['payroll_get_leave_requests_by_status_cmd']> {
  return callCommand('payroll_get_leave_requests_by_status_cmd', args);
}
export function payrollGetLeaveRequestsByEmployee(args: CommandArgs['payroll_get_leave_requests_by_employee_cmd']): Promise<CommandAnswers['payroll_get_leave_requests_by_employee_cmd']> {
  return callCommand('payroll_get_leave_requests_by_employee_cmd', args);
}
export function payrollGetLeaveRequestsForCurrentOrg(args: CommandArgs['payroll_get_leave_requests_for_current_org_cmd'] = {}): Promise<CommandAnswers['payroll_get_leave_requests_for_current_org_cmd']> {
  return callCommand('payroll_get_leave_requests_for_current_org_cmd', args);
}

// cashOffice
export function financeCreateCashierTransaction(args: CommandArgs['finance_create_cashier_transaction_cmd']): Promise<CommandAnswers['finance_create_cashier_transaction_cmd']> {
  return callCommand('finance_create_cashier_transaction_cmd', args);
}
export function cashierGetTillSettings(): Promise<CommandAnswers['cashier_get_till_settings_cmd']> {
  return callCommand('cashier_get_till_settings_cmd', {});
}

// library
export function libraryGetBooks(args: CommandArgs['library_get_books_cmd'] = {}): Promise<CommandAnswers['library_get_books_cmd']> {
  return callCommand('library_get_books_cmd', args);
}
export function libraryCreateBook(args: CommandArgs['library_create_book_cmd']): Promise<CommandAnswers['library_create_book_cmd']> {
  return callCommand('library_create_book_cmd', args);
}
export function libraryUpdateBook(args: CommandArgs['library_update_book_cmd']): Promise<CommandAnswers['library_update_book_cmd']> {
  return callCommand('library_update_book_cmd', args);
}
export function libraryDeleteBook(args: CommandArgs['library_delete_book_cmd']): Promise<CommandAnswers['library_delete_book_cmd']> {
  return callCommand('library_delete_book_cmd', args);
}
export function libraryGetLoans(args: CommandArgs['library_get_loans_cmd'] = {}): Promise<CommandAnswers['library_get_loans_cmd']> {
  return callCommand('library_get_loans_cmd', args);
}
export function libraryCreateLoan(args: CommandArgs['library_create_loan_cmd']): Promise<CommandAnswers['library_create_loan_cmd']> {
  return callCommand('library_create_loan_cmd', args);
}
export function libraryReturnLoan(args: CommandArgs['library_return_loan_cmd']): Promise<CommandAnswers['library_return_loan_cmd']> {
  return callCommand('library_return_loan_cmd', args);
}
export function libraryDeleteLoan(args: CommandArgs['library_delete_loan_cmd']): Promise<CommandAnswers['library_delete_loan_cmd']> {
  return callCommand('library_delete_loan_cmd', args);
}
export function libraryGetStats(): Promise<CommandAnswers['library_get_stats_cmd']> {
  return callCommand('library_get_stats_cmd', {});
}

// hostel
export function hostelCreateRoom(args: CommandArgs['hostel_create_room_cmd']): Promise<CommandAnswers['hostel_create_room_cmd']> {
  return callCommand('hostel_create_room_cmd', args);
}
export function hostelUpdateRoom(args: CommandArgs['hostel_update_room_cmd']): Promise<CommandAnswers['hostel_update_room_cmd']> {
  return callCommand('hostel_update_room_cmd', args);
}
export function hostelDeleteRoom(args: CommandArgs['hostel_delete_room_cmd']): Promise<CommandAnswers['hostel_delete_room_cmd']> {
  return callCommand('hostel_delete_room_cmd', args);
}
export function hostelGetRooms(args: CommandArgs['hostel_get_rooms_cmd'] = {}): Promise<CommandAnswers['hostel_get_rooms_cmd']> {
  return callCommand('hostel_get_rooms_cmd', args);
}
export function hostelGetStats(): Promise<CommandAnswers['hostel_get_stats_cmd']> {
  return callCommand('hostel_get_stats_cmd', {});
}
export function hostelCreateAllocation(args: CommandArgs['hostel_create_allocation_cmd']): Promise<CommandAnswers['hostel_create_allocation_cmd']> {
  return callCommand('hostel_create_allocation_cmd', args);
}
export function hostelUpdateAllocation(args: CommandArgs['hostel_update_allocation_cmd']): Promise<CommandAnswers['hostel_update_allocation_cmd']> {
  return callCommand('hostel_update_allocation_cmd', args);
}
export function hostelDeleteAllocation(args: CommandArgs['hostel_delete_allocation_cmd']): Promise<CommandAnswers['hostel_delete_allocation_cmd']> {
  return callCommand('hostel_delete_allocation_cmd', args);
}
export function hostelGetAllocations(args: CommandArgs['hostel_get_allocations_cmd'] = {}): Promise<CommandAnswers['hostel_get_allocations_cmd']> {
  return callCommand('hostel_get_allocations_cmd', args);
}

// transport
export function transportGetRoutes(): Promise<CommandAnswers['transport_get_routes_cmd']> {
  return callCommand('transport_get_routes_cmd', {});
}
export function transportCreateRoute(args: CommandArgs['transport_create_route_cmd']): Promise<CommandAnswers['transport_create_route_cmd']> {
  return callCommand('transport_create_route_cmd', args);
}
export function transportUpdateRoute(args: CommandArgs['transport_update_route_cmd']): Promise<CommandAnswers['transport_update_route_cmd']> {
  return callCommand('transport_update_route_cmd', args);
}
export function transportDeleteRoute(args: CommandArgs['transport_delete_route_cmd']): Promise<CommandAnswers['transport_delete_route_cmd']> {
  return callCommand('transport_delete_route_cmd', args);
}
export function transportGetAllocations(args: CommandArgs['transport_get_allocations_cmd'] = {}): Promise<CommandAnswers['transport_get_allocations_cmd']> {
  return callCommand('transport_get_allocations_cmd', args);
}
export function transportCreateAllocation(args: CommandArgs['transport_create_allocation_cmd']): Promise<CommandAnswers['transport_create_allocation_cmd']> {
  return callCommand('transport_create_allocation_cmd', args);
}
export function transportUpdateAllocation(args: CommandArgs['transport_update_allocation_cmd']): Promise<CommandAnswers['transport_update_allocation_cmd']> {
  return callCommand('transport_update_allocation_cmd', args);
}
export function transportDeleteAllocation(args: CommandArgs['transport_delete_allocation_cmd']): Promise<CommandAnswers['transport_delete_allocation_cmd']> {
  return callCommand('transport_delete_allocation_cmd', args);
}
export function transportGetStats(): Promise<CommandAnswers['transport_get_stats_cmd']> {
  return callCommand('transport_get_stats_cmd', {});
}

// graduation
export function graduationGet(args: CommandArgs['graduation_get_cmd'] = {}): Promise<CommandAnswers['graduation_get_cmd']> {
  return callCommand('graduation_get_cmd', args);
}
export function graduationCreate(args: CommandArgs['graduation_create_cmd']): Promise<CommandAnswers['graduation_create_cmd']> {
  return callCommand('graduation_create_cmd', args);
}
export function graduationUpdate(args: CommandArgs['graduation_update_cmd']): Promise<CommandAnswers['graduation_update_cmd']> {
  return callCommand('graduation_update_cmd', args);
}
export function graduationDelete(args: CommandArgs['graduation_delete_cmd']): Promise<CommandAnswers['graduation_delete_cmd']> {
  return callCommand('graduation_delete_cmd', args);
}
export function graduationGetStats(): Promise<CommandAnswers['graduation_get_stats_cmd']> {
  return callCommand('graduation_get_stats_cmd', {});
}

// communications
export function communicationsGet(args: CommandArgs['communications_get_cmd'] = {}): Promise<CommandAnswers['communications_get_cmd']> {
  return callCommand('communications_get_cmd', args);
}
export function communicationsCreate(args: CommandArgs['communications_create_cmd']): Promise<CommandAnswers['communications_create_cmd']> {
  return callCommand('communications_create_cmd', args);
}
export function communicationsUpdate(args: CommandArgs['communications_update_cmd']): Promise<CommandAnswers['communications_update_cmd']> {
  return callCommand('communications_update_cmd', args);
}
export function communicationsDelete(args: CommandArgs['communications_delete_cmd']): Promise<CommandAnswers['communications_delete_cmd']> {
  return callCommand('communications_delete_cmd', args);
}
export function communicationsGetStats(): Promise<CommandAnswers['communications_get_stats_cmd']> {
  return callCommand('communications_get_stats_cmd', {});
}

// alumni
export function alumniGet(args: CommandArgs['alumni_get_cmd'] = {}): Promise<CommandAnswers['alumni_get_cmd']> {
  return callCommand('alumni_get_cmd', args);
}
export function alumniCreate(args: CommandArgs['alumni_create_cmd']): Promise<CommandAnswers['alumni_create_cmd']> {
  return callCommand('alumni_create_cmd', args);
}
export function alumniUpdate(args: CommandArgs['alumni_update_cmd']): Promise<CommandAnswers['alumni_update_cmd']> {
  return callCommand('alumni_update_cmd', args);
}
export function alumniDelete(args: CommandArgs['alumni_delete_cmd']): Promise<CommandAnswers['alumni_delete_cmd']> {
  return callCommand('alumni_delete_cmd', args);
}
export function alumniGetStats(): Promise<CommandAnswers['alumni_get_stats_cmd']> {
  return callCommand('alumni_get_stats_cmd', {});
}

// academics
export function academicsGetSubjects(args: CommandArgs['academics_get_subjects_cmd'] = {}): Promise<CommandAnswers['academics_get_subjects_cmd']> {
  return callCommand('academics_get_subjects_cmd', args);
}
export function academicsCreateSubject(args: CommandArgs['academics_create_subject_cmd']): Promise<CommandAnswers['academics_create_subject_cmd']> {
  return callCommand('academics_create_subject_cmd', args);
}
export function academicsUpdateSubject(args: CommandArgs['academics_update_subject_cmd']): Promise<CommandAnswers['academics_update_subject_cmd']> {
  return callCommand('academics_update_subject_cmd', args);
}
export function academicsDeleteSubject(args: CommandArgs['academics_delete_subject_cmd']): Promise<CommandAnswers['academics_delete_subject_cmd']> {
  return callCommand('academics_delete_subject_cmd', args);
}
export function academicsGetProgrammes(args: CommandArgs['academics_get_programmes_cmd'] = {}): Promise<CommandAnswers['academics_get_programmes_cmd']> {
  return callCommand('academics_get_programmes_cmd', args);
}
export function academicsCreateProgramme(args: CommandArgs['academics_create_programme_cmd']): Promise<CommandAnswers['academics_create_programme_cmd']> {
  return callCommand('academics_create_programme_cmd', args);
}
export function academicsUpdateProgramme(args: CommandArgs['academics_update_programme_cmd']): Promise<CommandAnswers['academics_update_programme_cmd']> {
  return callCommand('academics_update_programme_cmd', args);
}
export function academicsDeleteProgramme(args: CommandArgs['academics_delete_programme_cmd']): Promise<CommandAnswers['academics_delete_programme_cmd']> {
  return callCommand('academics_delete_programme_cmd', args);
}
export function academicsGetStats(args: CommandArgs['academics_get_stats_cmd'] = {}): Promise<CommandAnswers['academics_get_stats_cmd']> {
  return callCommand('academics_get_stats_cmd', args);
}
export function examsGet(args: CommandArgs['exams_get_cmd'] = {}): Promise<CommandAnswers['exams_get_cmd']> {
  return callCommand('exams_get_cmd', args);
}
export function examsCreate(args: CommandArgs['exams_create_cmd']): Promise<CommandAnswers['exams_create_cmd']> {
  return callCommand('exams_create_cmd', args);
}
export function examsUpdate(args: CommandArgs['exams_update_cmd']): Promise<CommandAnswers['exams_update_cmd']> {
  return callCommand('exams_update_cmd', args);
}
export function examsDelete(args: CommandArgs['exams_delete_cmd']): Promise<CommandAnswers['exams_delete_cmd']> {
  return callCommand('exams_delete_cmd', args);
}
export function examsGetStats(): Promise<CommandAnswers['exams_get_stats_cmd']> {
  return callCommand('exams_get_stats_cmd', {});
}
export function examsGetResults(args: CommandArgs['exams_get_results_cmd'] = {}): Promise<CommandAnswers['exams_get_results_cmd']> {
  return callCommand('exams_get_results_cmd', args);
}
export function examsUpsertResult(args: CommandArgs['exams_upsert_result_cmd']): Promise<CommandAnswers['exams_upsert_result_cmd']> {
  return callCommand('exams_upsert_result_cmd', args);
}
export function examsDeleteResult(args: CommandArgs['exams_delete_result_cmd']): Promise<CommandAnswers['exams_delete_result_cmd']> {
  return callCommand('exams_delete_result_cmd', args);
}
export function timetableGet(args: CommandArgs['timetable_get_cmd'] = {}): Promise<CommandAnswers['timetable_get_cmd']> {
  return callCommand('timetable_get_cmd', args);
}
export function timetableGetStats(): Promise<CommandAnswers['timetable_get_stats_cmd']> {
  return callCommand('timetable_get_stats_cmd', {});
}
export function timetableCreate(args: CommandArgs['timetable_create_cmd']): Promise<CommandAnswers['timetable_create_cmd']> {
  return callCommand('timetable_create_cmd', args);
}
export function timetableUpdate(args: CommandArgs['timetable_update_cmd']): Promise<CommandAnswers['timetable_update_cmd']> {
  return callCommand('timetable_update_cmd', args);
}
export function timetableDelete(args: CommandArgs['timetable_delete_cmd']): Promise<CommandAnswers['timetable_delete_cmd']> {
  return callCommand('timetable_delete_cmd', args);
}
export function lmsGet(args: CommandArgs['lms_get_cmd'] = {}): Promise<CommandAnswers['lms_get_cmd']> {
  return callCommand('lms_get_cmd', args);
}
export function lmsGetStats(): Promise<CommandAnswers['lms_get_stats_cmd']> {
  return callCommand('lms_get_stats_cmd', {});
}
export function lmsCreate(args: CommandArgs['lms_create_cmd']): Promise<CommandAnswers['lms_create_cmd']> {
  return callCommand('lms_create_cmd', args);
}
export function lmsUpdate(args: CommandArgs['lms_update_cmd']): Promise<CommandAnswers['lms_update_cmd']> {
  return callCommand('lms_update_cmd', args);
}
export function lmsDelete(args: CommandArgs['lms_delete_cmd']): Promise<CommandAnswers['lms_delete_cmd']> {
  return callCommand('lms_delete_cmd', args);
}

// analytics
export function analyticsGetReportsPageData(args: CommandArgs['analytics_get_reports_page_data_cmd'] = {}): Promise<CommandAnswers['analytics_get_reports_page_data_cmd']> {
  return callCommand('analytics_get_reports_page_data_cmd', args);
}
export function analyticsGetFinanceAnalytics(args: CommandArgs['analytics_get_finance_analytics_cmd'] = {}): Promise<CommandAnswers['analytics_get_finance_analytics_cmd']> {
  return callCommand('analytics_get_finance_analytics_cmd', args);
}
export function analyticsGetOverviewAnalytics(args: CommandArgs['analytics_get_overview_analytics_cmd'] = {}): Promise<CommandAnswers['analytics_get_overview_analytics_cmd']> {
  return callCommand('analytics_get_overview_analytics_cmd', args);
}
export function analyticsGetHrAnalytics(args: CommandArgs['analytics_get_hr_analytics_cmd'] = {}): Promise<CommandAnswers['analytics_get_hr_analytics_cmd']> {
  return callCommand('analytics_get_hr_analytics_cmd', args);
}
export function analyticsGetMarketingAnalytics(args: CommandArgs['analytics_get_marketing_analytics_cmd'] = {}): Promise<CommandAnswers['analytics_get_marketing_analytics_cmd']> {
  return callCommand('analytics_get_marketing_analytics_cmd', args);
}
export function analyticsGetInventoryAndPosAnalytics(args: CommandArgs['analytics_get_inventory_and_pos_analytics_cmd'] = {}): Promise<CommandAnswers['analytics_get_inventory_and_pos_analytics_cmd']> {
  return callCommand('analytics_get_inventory_and_pos_analytics_cmd', args);
}

// database
export function databaseGetSettings(): Promise<CommandAnswers['database_get_settings_cmd']> {
  return callCommand('database_get_settings_cmd', {});
}
export function databaseSaveSettings(args: CommandArgs['database_save_settings_cmd']): Promise<CommandAnswers['database_save_settings_cmd']> {
  return callCommand('database_save_settings_cmd', args);
}
export function databaseTestConnection(args: CommandArgs['database_test_connection_cmd'] = {}): Promise<CommandAnswers['database_test_connection_cmd']> {
  return callCommand('database_test_connection_cmd', args);
}
export function databaseGetSyncStatus(args: CommandArgs['database_get_sync_status_cmd']): Promise<CommandAnswers['database_get_sync_status_cmd']> {
  return callCommand('database_get_sync_status_cmd', args);
}
export function databaseSyncNow(): Promise<CommandAnswers['database_sync_now_cmd']> {
  return callCommand('database_sync_now_cmd', {});
}
export function databasePush(): Promise<CommandAnswers['database_push_cmd']> {
  return callCommand('database_push_cmd', {});
}
export function databasePull(): Promise<CommandAnswers['database_pull_cmd']> {
  return callCommand('database_pull_cmd', {});
}
export function databaseCancelSync(): Promise<CommandAnswers['database_cancel_sync_cmd']> {
  return callCommand('database_cancel_sync_cmd', {});
}
export function databaseListLogs(args: CommandArgs['database_list_logs_cmd'] = {}): Promise<CommandAnswers['database_list_logs_cmd']> {
  return callCommand('database_list_logs_cmd', args);
}
export function databaseListQueue(): Promise<CommandAnswers['database_list_queue_cmd']> {
  return callCommand('database_list_queue_cmd', {});
}
export function databaseExportLogs(): Promise<CommandAnswers['database_export_logs_cmd']> {
  return callCommand('database_export_logs_cmd', {});
}
export function databaseExportLocal(): Promise<CommandAnswers['database_export_local_cmd']> {
  return callCommand('database_export_local_cmd', {});
}
export function databaseImportLocal(args: CommandArgs['database_import_local_cmd']): Promise<CommandAnswers['database_import_local_cmd']> {
  return callCommand('database_import_local_cmd', args);
}

// backup
export function backupExportServer(args: CommandArgs['backup_export_server_cmd']): Promise<CommandAnswers['backup_export_server_cmd']> {
  return callCommand('backup_export_server_cmd', args);
}
export function backupRestoreServer(args: CommandArgs['backup_restore_server_cmd']): Promise<CommandAnswers['backup_restore_server_cmd']> {
  return callCommand('backup_restore_server_cmd', args);
}

/** The departments through which the native module check widens a member's grants, in menu order. */
export const nativeDepartments = [
  { id: 'dashboard', accessKey: 'dashboard', pageModuleKeys: ['dashboard', 'reports', 'notifications'] },
  { id: 'admissions', accessKey: 'admissions', pageModuleKeys: ['admissions'] },
  { id: 'students', accessKey: 'school', pageModuleKeys: ['school', 'attendance', 'discipline', 'health', 'security'] },
  { id: 'academics', accessKey: 'academics', pageModuleKeys: ['academics', 'timetable', 'lms'] },
  { id: 'examinations', accessKey: 'exams', pageModuleKeys: ['exams', 'graduation', 'alumni'] },
  { id: 'finance', accessKey: 'finance', pageModuleKeys: ['finance', 'fees', 'cashier', 'payroll'] },
  { id: 'hr', accessKey: 'staff', pageModuleKeys: ['staff', 'staff', 'payroll'] },
  { id: 'library', accessKey: 'library', pageModuleKeys: ['library'] },
  { id: 'hostel', accessKey: 'hostel', pageModuleKeys: ['hostel'] },
  { id: 'transport', accessKey: 'transport', pageModuleKeys: ['transport'] },
  { id: 'assets', accessKey: 'assets', pageModuleKeys: ['assets'] },
  { id: 'communication', accessKey: 'communications', pageModuleKeys: ['communications', 'notifications'] },
  { id: 'reports', accessKey: 'reports', pageModuleKeys: ['reports', 'audit', 'logs'] },
  { id: 'administration', accessKey: 'admin', pageModuleKeys: ['admin', 'audit', 'settings'] },
  { id: 'settings', accessKey: 'settings', pageModuleKeys: ['settings', 'profile'] },
] as const;

/** Besides "school", the module keys whose pages may read the active student list and the classes. */
export const studentListPageModules = ['attendance', 'library', 'discipline', 'health', 'security', 'hostel', 'transport', 'exams', 'graduation', 'admissions', 'fees', 'cashier'] as const;
