/*
 * Keeps the collection names in one constant array, which is handed out as a view and searched
 * from front to back for membership.
 */
#include "store/synced_collections.hpp"

#include <algorithm>
#include <array>

#include "store/collection_names.hpp"

namespace oak {
namespace {

// The size must match the number of names. One name too many does not compile, but one too few
// leaves an empty name at the end, and is_synced_collection("") would then be true.
constexpr std::array<std::string_view, 47> kSyncedCollections{
    kUsers,
    kOrgs,
    kJoinRequests,
    kSchoolStudents,
    kSchoolClasses,
    kSchoolSettings,
    kSchoolAdmissions,
    kSchoolAttendance,
    kSchoolDiscipline,
    kSchoolHealth,
    kSchoolSecurity,
    kSchoolSubjects,
    kSchoolProgrammes,
    kSchoolTimetable,
    kSchoolLms,
    kSchoolExams,
    kSchoolExamResults,
    kSchoolGraduation,
    kSchoolAlumni,
    kSchoolFeeStructures,
    kSchoolFeeInvoices,
    kSchoolScholarships,
    kSchoolLibraryBooks,
    kSchoolLibraryLoans,
    kSchoolHostelRooms,
    kSchoolHostelAllocations,
    kSchoolTransportRoutes,
    kSchoolTransportAllocations,
    kSchoolCommunications,
    kCashierTransactions,
    kFinanceSettings,
    kInvoices,
    kPayments,
    kExpenses,
    kBudgets,
    kChartOfAccounts,
    kJournalEntries,
    kAccountingSettings,
    kPayrollRecords,
    kLeaveRequests,
    kAssets,
    kAuditLogs,
    kNotifications,
    kUsageLogs,
    kUserRequests,
    kCurrencies,
    kDeveloperSettings,
};

}  // namespace

// The span points into constant static data, so callers may keep it for the life of the program.
std::span<const std::string_view> synced_collections() { return kSyncedCollections; }

// Names are compared whole and with their case; an unknown name gives false.
bool is_synced_collection(std::string_view collection) {
  return std::find(kSyncedCollections.begin(), kSyncedCollections.end(), collection) != kSyncedCollections.end();
}

}  // namespace oak
