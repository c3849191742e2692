#include "payroll/payroll_followups.hpp"

#include <array>

#include "core/side_effect_failure.hpp"
#include "json/json_members.hpp"
#include "accounting/default_chart.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/ops_postings.hpp"
#include "accounting/payroll_accrual.hpp"
#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

// The members of a payroll expense that follow the record's figures.
constexpr std::array<std::string_view, 4> kFollowingKeys = {"amount", "description", "notes", "currency"};

Status refresh_payroll_expense(const AppState& app, std::string_view org_id, const json::object& record) {
  const std::string now = now_iso_string();
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> fresh, payroll_expense_of(record, now));
  if (!fresh) return {};  // a gross that no longer qualifies leaves the expense as it was
  const std::string source_ref = "payroll:" + id_member(record, "_id").value_or("");
  const auto db_dir = app.db_dir();
  json::value changed = nullptr;
  return modify_collection(
      db_dir, kExpenses,
      [&](json::array& expenses) -> Result<WriteBack> {
        for (json::value& expense : expenses) {
          json::object* object = expense.if_object();
          if (object == nullptr || !belongs_to_org(expense, org_id)) continue;
          if (text_member(*object, "sourceRef") != source_ref) continue;
          for (std::string_view key : kFollowingKeys) {
            if (const json::value* value = fresh->if_contains(key)) (*object)[key] = *value;
          }
          (*object)["updatedAt"] = now;
          changed = expense;
          return WriteBack::yes;
        }
        return WriteBack::no;
      },
      {.after_write = [&] {
        if (changed.is_object()) enqueue_upsert_change(db_dir, org_id, kExpenses, changed);
      }});
}

}  // namespace

void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored) {
  if (Status mirrored = sync_payroll_expenses(app, caller.company_id, stored); !mirrored) {
    report_side_effect_failure("payroll", "expense sync failed", mirrored.error());
  }
  post_payroll_entry(app, caller.company_id, id_member(stored, "_id").value_or(""), payroll_accrual_amount(stored),
                     payroll_employee_label(stored), record_currency_of(stored));
}

void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated) {
  if (Status refreshed = refresh_payroll_expense(app, caller.company_id, updated); !refreshed) {
    report_side_effect_failure("payroll", "expense sync failed", refreshed.error());
  }
  // The accrual follows the recomputed record.
  const std::string id = id_member(updated, "_id").value_or("");
  post_ledger_true_up(app, caller.company_id,
                      {.source_type = "payroll",
                       .source_id = id,
                       .debit = kPayrollExpenseAccount,
                       .credit = kPayrollPayableAccount,
                       .wanted = payroll_accrual_amount(updated),
                       .currency = record_currency_of(updated),
                       .memo = "Payroll adjusted",
                       .change = "adjusted"});
}

}  // namespace oak
