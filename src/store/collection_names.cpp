/*
 * Turns a collection name into the name of its file, and a file name into its label, by way of one
 * compile-time table. Each row pairs a name with the rule for its file, and the list of known
 * names is derived from the same rows, so listing and lookup cannot disagree. A name without a row
 * still gets a file name, by the same form as the suffix rows.
 */
#include "store/collection_names.hpp"

#include <array>

namespace oak {
namespace {

// How a row gives its file name: spelled out in the row, or built from the collection name with
// ".collection.json" or ".json" after it.
enum class FileRule { qualified, collection_suffix, plain };

struct KnownCollection {
  std::string_view name;
  FileRule rule;
  // Read for qualified rows only. Such a row must fill it in, as the lookup returns it unchecked
  // and an empty one would give an empty file name.
  std::string_view qualified_file = {};
};

constexpr FileRule Q = FileRule::qualified;
constexpr FileRule C = FileRule::collection_suffix;
constexpr FileRule P = FileRule::plain;

// Older collections carry a qualifier word in their file name; a few use the
// ".collection.json" form; every later one is "<name>.json".
constexpr std::array<KnownCollection, 66> kKnownCollections{{
    {kUsers, Q, "users.accounts.json"},
    {kOrgs, Q, "orgs.organizations.json"},
    {kInvoices, Q, "invoices.billing.json"},
    {kPayments, Q, "payments.transactions.json"},
    {kPlanPayments, C},
    {kExpenses, Q, "expenses.ledger.json"},
    {kFinanceSettings, P},
    {kInventoryItems, Q, "inventory-items.stock.json"},
    {kPosOrders, Q, "pos-orders.sales.json"},
    {kCashierTransactions, P},
    {kBudgets, P},
    {kPurchaseOrders, Q, "purchase-orders.procurement.json"},
    {kHelpdeskTickets, Q, "helpdesk-tickets.support.json"},
    {kAuditLogs, C},
    {kContacts, Q, "contacts.crm.json"},
    {kProjects, Q, "projects.work.json"},
    {kTasks, Q, "tasks.work.json"},
    {kPayrollRecords, P},
    {kLeaveRequests, P},
    {kNotifications, Q, "notifications.system.json"},
    {kUsageLogs, Q, "usage-logs.telemetry.json"},
    {kAssets, Q, "assets.registry.json"},
    {kKnowledgeBase, C},
    {kUserRequests, C},
    {kStockMovements, P},
    {kJoinRequests, P},
    {kSuppliers, P},
    {kMenuCategories, C},
    {kMenuItems, C},
    {kSchoolStudents, P},
    {kSchoolClasses, P},
    {kSchoolSettings, P},
    {kSchoolAdmissions, P},
    {kSchoolAttendance, P},
    {kSchoolDiscipline, P},
    {kSchoolHealth, P},
    {kSchoolSecurity, P},
    {kSchoolSubjects, P},
    {kSchoolProgrammes, P},
    {kSchoolTimetable, P},
    {kSchoolLms, P},
    {kSchoolExams, P},
    {kSchoolExamResults, P},
    {kSchoolGraduation, P},
    {kSchoolAlumni, P},
    {kSchoolFeeStructures, P},
    {kSchoolFeeInvoices, P},
    {kSchoolScholarships, P},
    {kSchoolLibraryBooks, P},
    {kSchoolLibraryLoans, P},
    {kSchoolHostelRooms, P},
    {kSchoolHostelAllocations, P},
    {kSchoolTransportRoutes, P},
    {kSchoolTransportAllocations, P},
    {kSchoolCommunications, P},
    {kCompanyProjects, P},
    {kCompanyFiles, P},
    {kCompanyFileVersions, P},
    {kCurrencies, P},
    {kChartOfAccounts, P},
    {kJournalEntries, P},
    {kAccountingSettings, P},
    {kDeveloperSettings, P},
    {kDatabaseSettings, P},
    {kSyncQueue, P},
    {kSyncLogs, P},
}};

// Copies the names in row order, so moving a row in the table also moves it in listings.
constexpr std::array<std::string_view, kKnownCollections.size()> make_names() {
  std::array<std::string_view, kKnownCollections.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kKnownCollections[i].name;
  return names;
}
// Has static storage, which keeps the span that known_collection_names() gives out valid for the
// whole run.
constexpr auto kNames = make_names();

}  // namespace

std::filesystem::path db_dir_path(const std::filesystem::path& data_root) {
  return data_root / "db" / std::string(kDatabaseName);
}

std::span<const std::string_view> known_collection_names() { return kNames; }

// Scans the rows for an exact match: "users" gives "users.accounts.json", "budgets" gives
// "budgets.json" and "menu_items" gives "menu_items.collection.json".
std::string local_collection_file_name(std::string_view collection) {
  for (const auto& known : kKnownCollections) {
    if (known.name != collection) continue;
    switch (known.rule) {
      case FileRule::qualified:
        return std::string(known.qualified_file);
      case FileRule::collection_suffix:
        // Leaves only the switch; the break after it ends the scan, and the return below the loop
        // builds the name.
        break;
      case FileRule::plain:
        return std::string(collection) + ".json";
    }
    break;
  }
  return std::string(collection) + ".collection.json";
}

// Takes the file name, not the collection name: for users the label is
// "starlingoak:users.accounts.json".
std::string collection_label(std::string_view file_name) {
  std::string label(kDatabaseName);
  label.append(":").append(file_name);
  return label;
}

}  // namespace oak
