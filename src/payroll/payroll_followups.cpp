/*
 * Keeps a payroll record's expense and ledger accrual in step with the record. The expense is tied
 * to its record by `sourceRef`, the text "payroll:" followed by the record's `_id`, so record
 * "abc" owns the expense marked "payroll:abc". Changes to expenses are made inside
 * `modify_collection` and queued for synchronisation from `after_write`, using copies taken during
 * the edit.
 */
#include "payroll/payroll_followups.hpp"

#include <array>
#include <vector>

#include "core/side_effect_failure.hpp"
#include "json/json_members.hpp"
#include "accounting/ledger_true_up.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "sync/queue/sync_queue.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The members of a payroll expense that follow the record's figures: its
// money is the record's, in the record's currency at the record's rate, so a
// key the record's mirror no longer carries (a rate left behind by a move
// back to dollars) goes too.
constexpr std::array<std::string_view, 5> kFollowingKeys = {"amount", "description", "notes", "currency",
                                                            "exchangeRateToUsd"};

// Works out afresh the expense the record would have now and copies the following keys from it
// into the stored one. When no expense matches, nothing is written and none is created.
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
          // The reference must match whole, prefix included, so expenses from other sources are
          // passed over.
          if (text_member(*object, "sourceRef") != source_ref) continue;
          // Keys outside this list keep the values the stored expense has, apart from `updatedAt`.
          for (std::string_view key : kFollowingKeys) {
            if (const json::value* value = fresh->if_contains(key)) {
              (*object)[key] = *value;
            } else {
              object->stable_erase(key);
            }
          }
          (*object)["updatedAt"] = now;
          // Copied once the edits are done, so the queue receives the expense as it is written.
          changed = expense;
          // Stops at the first match, unlike the removal below, which takes out each expense with
          // the reference.
          return WriteBack::yes;
        }
        return WriteBack::no;
      },
      {.after_write = [&] {
        if (changed.is_object()) enqueue_upsert_change(db_dir, org_id, kExpenses, changed);
      }});
}

// Removes the record's payroll expense: the expenses hold the records that exist.
Status void_payroll_expense(const AppState& app, std::string_view org_id, std::string_view record_id) {
  const std::string source_ref = "payroll:" + std::string(record_id);
  const auto db_dir = app.db_dir();
  // Holds copies of the erased expenses, because `after_write` needs their ids once they are gone
  // from the array.
  std::vector<json::value> removed;
  return modify_collection(
      db_dir, kExpenses,
      [&](json::array& expenses) -> Result<WriteBack> {
        for (auto it = expenses.begin(); it != expenses.end();) {
          const json::object* object = it->if_object();
          if (object != nullptr && belongs_to_org(*it, org_id) && text_member(*object, "sourceRef") == source_ref) {
            removed.push_back(*it);
            // `erase` gives the position of the next element, so the iterator moves on only in the
            // other branch; advancing here too would skip an expense.
            it = expenses.erase(it);
          } else {
            ++it;
          }
        }
        return removed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::value& expense : removed) {
          if (std::optional<std::string> id = id_member(expense, "_id")) {
            enqueue_delete_change(db_dir, org_id, kExpenses, *id);
          }
        }
      }});
}

}  // namespace

// Returns nothing, so a failed mirror is reported and the record's creation goes on.
void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored) {
  if (Status mirrored = sync_payroll_expenses(app, caller.company_id, stored); !mirrored) {
    report_side_effect_failure("payroll", "expense sync failed", mirrored.error());
  }
}

void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated) {
  if (Status refreshed = refresh_payroll_expense(app, caller.company_id, updated); !refreshed) {
    report_side_effect_failure("payroll", "expense sync failed", refreshed.error());
  }
}

// `created` picks the path: a new record gets a first posting, while an edited one is compared
// with what is already posted for it.
Status post_payroll_accrual(const AppState& app, const Caller& caller, bool created, const json::object& record) {
  if (created) return post_new_record(app, caller.company_id, kPayrollPostings, json::value(record));
  // The accrual follows the recomputed record.
  return follow_record_posting(app, caller.company_id, kPayrollPostings, json::value(record));
}

// Takes only the id, since `delete_payroll_record` calls it after the record has been deleted. The
// expense goes first, and if that fails the ledger is not touched; either failure is returned to
// the caller, which runs both steps and the deletion inside one `change_together`.
Status after_payroll_record_deleted(const AppState& app, const Caller& caller, std::string_view record_id) {
  OAK_TRY(void_payroll_expense(app, caller.company_id, record_id));
  return follow_posting(app, caller.company_id, {.source = kPayrollPostings, .source_id = record_id});
}

}  // namespace oak
