/*
 * Answers where a collection lives on disk, working from one compile-time table that pairs each
 * known name with a rule for its file name. The lookup walks that table and builds the file name
 * by the rule it finds, with a common suffix for names that are not listed. The list of known
 * names is derived from the same table, so the two cannot drift apart. Nothing here touches the
 * disk or keeps changeable state.
 */
#include "db/collection_names.hpp"

#include <array>

namespace oak {
namespace {

enum class FileRule { qualified, collection_suffix, plain };

struct KnownCollection {
  std::string_view name;
  FileRule rule;
  // Read only for rows with the qualified rule, so each such row must give it; left out, the
  // collection's file name would come back empty.
  std::string_view qualified_file = {};
};

constexpr FileRule Q = FileRule::qualified;
constexpr FileRule C = FileRule::collection_suffix;
constexpr FileRule P = FileRule::plain;

// Older collections carry a qualifier word in their file name; a few use the
// ".collection.json" form; every later one is "<name>.json".
constexpr std::array<KnownCollection, 66> kKnownCollections{{
    {"users", Q, "users.accounts.json"},
    {"orgs", Q, "orgs.organizations.json"},
    {"invoices", Q, "invoices.billing.json"},
    {"payments", Q, "payments.transactions.json"},
    {"plan_payments", C},
    {"expenses", Q, "expenses.ledger.json"},
    {"finance_settings", P},
    {"inventory_items", Q, "inventory-items.stock.json"},
    {"pos_orders", Q, "pos-orders.sales.json"},
    {"cashier_transactions", P},
    {"budgets", P},
    {"purchase_orders", Q, "purchase-orders.procurement.json"},
    {"helpdesk_tickets", Q, "helpdesk-tickets.support.json"},
    {"audit_logs", C},
    {"contacts", Q, "contacts.crm.json"},
    {"projects", Q, "projects.work.json"},
    {"tasks", Q, "tasks.work.json"},
    {"payroll_records", P},
    {"leave_requests", P},
    {"notifications", Q, "notifications.system.json"},
    {"usage_logs", Q, "usage-logs.telemetry.json"},
    {"assets", Q, "assets.registry.json"},
    {"knowledge_base", C},
    {"user_requests", C},
    {"stock_movements", P},
    {"join_requests", P},
    {"suppliers", P},
    {"menu_categories", C},
    {"menu_items", C},
    {"school_students", P},
    {"school_classes", P},
    {"school_settings", P},
    {"school_admissions", P},
    {"school_attendance", P},
    {"school_discipline", P},
    {"school_health", P},
    {"school_security", P},
    {"school_subjects", P},
    {"school_programmes", P},
    {"school_timetable", P},
    {"school_lms", P},
    {"school_exams", P},
    {"school_exam_results", P},
    {"school_graduation", P},
    {"school_alumni", P},
    {"school_fee_structures", P},
    {"school_fee_invoices", P},
    {"school_scholarships", P},
    {"school_library_books", P},
    {"school_library_loans", P},
    {"school_hostel_rooms", P},
    {"school_hostel_allocations", P},
    {"school_transport_routes", P},
    {"school_transport_allocations", P},
    {"school_communications", P},
    {"company_projects", P},
    {"company_files", P},
    {"company_file_versions", P},
    {"currencies", P},
    {"chart_of_accounts", P},
    {"journal_entries", P},
    {"accounting_settings", P},
    {"developer_settings", P},
    {"database_settings", P},
    {"sync_queue", P},
    {"sync_logs", P},
}};

// Sized from the table and filled in table order. The table states its own length, so a row
// removed without lowering that number still compiles and leaves a last entry with an empty name,
// which would show up in this list too.
constexpr std::array<std::string_view, kKnownCollections.size()> make_names() {
  std::array<std::string_view, kKnownCollections.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kKnownCollections[i].name;
  return names;
}
constexpr auto kNames = make_names();

}  // namespace

std::filesystem::path db_dir_path(const std::filesystem::path& data_root) {
  return data_root / "db" / std::string(kDatabaseName);
}

// The span points at a constant with static lifetime, so a caller may keep it.
std::span<const std::string_view> known_collection_names() { return kNames; }

// For example "tasks" gives "tasks.work.json", "budgets" gives "budgets.json", and both the listed
// "menu_items" and an unlisted "Tasks" get the suffix: "menu_items.collection.json",
// "Tasks.collection.json".
std::string local_collection_file_name(std::string_view collection) {
  for (const auto& known : kKnownCollections) {
    if (known.name != collection) continue;
    switch (known.rule) {
      case FileRule::qualified: return std::string(known.qualified_file);
      // Leaves the switch and then the loop, so it shares the last return with unlisted names.
      case FileRule::collection_suffix: break;
      case FileRule::plain: return std::string(collection) + ".json";
    }
    break;
  }
  return std::string(collection) + ".collection.json";
}

std::string collection_label(std::string_view file_name) {
  std::string label(kDatabaseName);
  label.append(":").append(file_name);
  return label;
}

}  // namespace oak
