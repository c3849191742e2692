// Where each collection lives: the store folder, the fixed table of known
// collection names and their file names, and the collection label that names
// a file in messages and binds its encryption to it. Thread-safe: constant
// data and pure functions.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace oak {

// The database name every collection label starts with (also the store
// folder's name).
inline constexpr std::string_view kDatabaseName = "starlingoak";

// The name of every known collection, the one place an area takes it from:
// the constant of "school_fee_invoices" is kSchoolFeeInvoices.
inline constexpr std::string_view kUsers = "users";
inline constexpr std::string_view kOrgs = "orgs";
inline constexpr std::string_view kInvoices = "invoices";
inline constexpr std::string_view kPayments = "payments";
inline constexpr std::string_view kPlanPayments = "plan_payments";
inline constexpr std::string_view kExpenses = "expenses";
inline constexpr std::string_view kFinanceSettings = "finance_settings";
inline constexpr std::string_view kInventoryItems = "inventory_items";
inline constexpr std::string_view kPosOrders = "pos_orders";
inline constexpr std::string_view kCashierTransactions = "cashier_transactions";
inline constexpr std::string_view kBudgets = "budgets";
inline constexpr std::string_view kPurchaseOrders = "purchase_orders";
inline constexpr std::string_view kHelpdeskTickets = "helpdesk_tickets";
inline constexpr std::string_view kAuditLogs = "audit_logs";
inline constexpr std::string_view kContacts = "contacts";
inline constexpr std::string_view kProjects = "projects";
inline constexpr std::string_view kTasks = "tasks";
inline constexpr std::string_view kPayrollRecords = "payroll_records";
inline constexpr std::string_view kLeaveRequests = "leave_requests";
inline constexpr std::string_view kNotifications = "notifications";
inline constexpr std::string_view kUsageLogs = "usage_logs";
inline constexpr std::string_view kAssets = "assets";
inline constexpr std::string_view kKnowledgeBase = "knowledge_base";
inline constexpr std::string_view kUserRequests = "user_requests";
inline constexpr std::string_view kStockMovements = "stock_movements";
inline constexpr std::string_view kJoinRequests = "join_requests";
inline constexpr std::string_view kSuppliers = "suppliers";
inline constexpr std::string_view kMenuCategories = "menu_categories";
inline constexpr std::string_view kMenuItems = "menu_items";
inline constexpr std::string_view kSchoolStudents = "school_students";
inline constexpr std::string_view kSchoolClasses = "school_classes";
inline constexpr std::string_view kSchoolSettings = "school_settings";
inline constexpr std::string_view kSchoolAdmissions = "school_admissions";
inline constexpr std::string_view kSchoolAttendance = "school_attendance";
inline constexpr std::string_view kSchoolDiscipline = "school_discipline";
inline constexpr std::string_view kSchoolHealth = "school_health";
inline constexpr std::string_view kSchoolSecurity = "school_security";
inline constexpr std::string_view kSchoolSubjects = "school_subjects";
inline constexpr std::string_view kSchoolProgrammes = "school_programmes";
inline constexpr std::string_view kSchoolTimetable = "school_timetable";
inline constexpr std::string_view kSchoolLms = "school_lms";
inline constexpr std::string_view kSchoolExams = "school_exams";
inline constexpr std::string_view kSchoolExamResults = "school_exam_results";
inline constexpr std::string_view kSchoolGraduation = "school_graduation";
inline constexpr std::string_view kSchoolAlumni = "school_alumni";
inline constexpr std::string_view kSchoolFeeStructures = "school_fee_structures";
inline constexpr std::string_view kSchoolFeeInvoices = "school_fee_invoices";
inline constexpr std::string_view kSchoolScholarships = "school_scholarships";
inline constexpr std::string_view kSchoolLibraryBooks = "school_library_books";
inline constexpr std::string_view kSchoolLibraryLoans = "school_library_loans";
inline constexpr std::string_view kSchoolHostelRooms = "school_hostel_rooms";
inline constexpr std::string_view kSchoolHostelAllocations = "school_hostel_allocations";
inline constexpr std::string_view kSchoolTransportRoutes = "school_transport_routes";
inline constexpr std::string_view kSchoolTransportAllocations = "school_transport_allocations";
inline constexpr std::string_view kSchoolCommunications = "school_communications";
inline constexpr std::string_view kCompanyProjects = "company_projects";
inline constexpr std::string_view kCompanyFiles = "company_files";
inline constexpr std::string_view kCompanyFileVersions = "company_file_versions";
inline constexpr std::string_view kCurrencies = "currencies";
inline constexpr std::string_view kChartOfAccounts = "chart_of_accounts";
inline constexpr std::string_view kJournalEntries = "journal_entries";
inline constexpr std::string_view kAccountingSettings = "accounting_settings";
inline constexpr std::string_view kDeveloperSettings = "developer_settings";
inline constexpr std::string_view kDatabaseSettings = "database_settings";
inline constexpr std::string_view kSyncQueue = "sync_queue";
inline constexpr std::string_view kSyncLogs = "sync_logs";

// data_root / "db" / "starlingoak".
std::filesystem::path db_dir_path(const std::filesystem::path& data_root);

// The 66 known collections, in their fixed order (the order of listings).
std::span<const std::string_view> known_collection_names();

// The file name of `collection`: the table's name for a known collection
// (exact, case-sensitive match), else "<collection>.collection.json".
std::string local_collection_file_name(std::string_view collection);

// "starlingoak:<file name>".
std::string collection_label(std::string_view file_name);

}  // namespace oak
