/*
 * Joins the rows of the program's areas into one command table and connects rules that live in
 * different areas. The first call of command_table() builds the table: it installs the access
 * guard, sets two rules through free functions, then copies in the rows that command_areas()
 * lists. Later calls return the same table. The area list is also read directly by the TypeScript
 * client generator, so table and generated calls come from the same rows.
 */
#include "lib/commands.hpp"

#include "accounting/accounting_commands.hpp"
#include "admin/admin_commands.hpp"
#include "analytics/analytics_commands.hpp"
#include "assets/asset_commands.hpp"
#include "audit_log/audit_log_commands.hpp"
#include "cash_office/cash_office_commands.hpp"
#include "auth/access.hpp"
#include "backup/backup_commands.hpp"
#include "auth/auth_commands.hpp"
#include "currencies/currency_commands.hpp"
#include "database_tab/database_commands.hpp"
#include "sync/engine/raw_collection_commands.hpp"
#include "developer/developer_commands.hpp"
#include "finance/finance_commands.hpp"
#include "lib/academic_commands.hpp"
#include "lib/backend_commands.hpp"
#include "lib/command_table.hpp"
#include "org_documents/invoice_refigure.hpp"
#include "orgs/org_commands.hpp"
#include "overrides/override_commands.hpp"
#include "payments/payment_commands.hpp"
#include "payroll/payroll_commands.hpp"
#include "receipt/receipt_commands.hpp"
#include "school/admissions/admissions_commands.hpp"
#include "school/alumni/alumni_commands.hpp"
#include "school/attendance/attendance_commands.hpp"
#include "school/communications/communications_commands.hpp"
#include "school/discipline/discipline_commands.hpp"
#include "school/fees/fee_commands.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/graduation/graduation_commands.hpp"
#include "school/health/health_commands.hpp"
#include "school/hostel/hostel_commands.hpp"
#include "school/library/library_commands.hpp"
#include "school/security/security_commands.hpp"
#include "school/school_module/school_commands.hpp"
#include "school/transport/transport_commands.hpp"
#include "user_profile/profile_commands.hpp"
#include "user_requests/user_request_commands.hpp"
#include "users/other_school_accounts.hpp"
#include "users/users_commands.hpp"

namespace oak {
namespace {

// Building has effects beyond the returned table: the two rule setters take no table and act
// outside it. Code that relies on those rules needs command_table() to have been called first.
CommandTable build_command_table() {
  CommandTable table;
  // Every area declares its caller rule in its rows; this guard enforces it.
  table.set_access_guard(check_access);
  // The raw write and the import ask the accounts whose users documents a school may hold.
  set_other_school_account_rule(&other_school_accounts_on_device);
  // The school core's changes of what a pupil is charged write the invoices again by the fee office's rule.
  set_invoice_refigure(&rederive_invoice_payments);
  // Areas in list order, then rows in their own order, give the order of entries(): the "backend"
  // rows come first, then the "store" rows. Names must be unique across areas, not just within
  // one, because add asserts on a repeat.
  for (const CommandArea& area : command_areas()) {
    // add takes its spec by value, so the table gets a copy and the area's row stays as it was.
    for (const CommandSpec& row : area.rows) table.add(row);
  }
  return table;
}

}  // namespace

std::span<const CommandArea> command_areas() {
  // Static because the returned span only points at this array, which must outlive the call. A new
  // area needs a line here to reach both the table and the generated client, where its name heads
  // its group of functions.
  static const CommandArea areas[] = {
      {"backend", backend_commands()},      {"store", store_commands()},
      {"auth", auth_commands()},            {"orgs", org_commands()},
      {"users", users_commands()},          {"userProfile", user_profile_commands()},
      {"auditLog", audit_log_commands()},   {"school", school_commands()},
      {"fees", fee_commands()},             {"payments", payment_commands()},
      {"currencies", currency_commands()},  {"receipt", receipt_commands()},
      {"admissions", admissions_commands()}, {"attendance", attendance_commands()},
      {"discipline", discipline_commands()}, {"health", health_commands()},
      {"security", security_commands()},
      {"admin", admin_commands()},          {"developer", developer_commands()},
      {"overrides", override_commands()},   {"userRequests", user_request_commands()},
      {"assets", asset_commands()},
      {"accounting", accounting_commands()},  {"finance", finance_commands()},
      {"payroll", payroll_commands()},      {"cashOffice", cash_office_commands()},
      {"library", library_commands()},      {"hostel", hostel_commands()},
      {"transport", transport_commands()},  {"graduation", graduation_commands()},
      {"communications", communications_commands()}, {"alumni", alumni_commands()},
      {"academics", academic_commands()},
      {"analytics", analytics_commands()},
      {"database", database_commands()},    {"backup", backup_commands()},
  };
  return areas;
}

const CommandTable& command_table() {
  // A function-local static is initialised once even when several threads make the first call
  // together; the others wait until the table is complete.
  static const CommandTable table = build_command_table();
  return table;
}

}  // namespace oak
