/*
 * Creates, changes, deletes and lists expenses through the shared finance record functions and
 * kFinanceExpenseKind. Each kind of write reaches the ledger by its own path, within the same
 * commit as the record. Of the two lists, only list_expenses runs the payroll sweep first;
 * expenses_by_status reads what is already stored.
 */
#include "finance/records/expenses.hpp"

#include "accounting/ledger_true_up.hpp"
#include "finance/finance_org.hpp"
#include "finance/payroll_expense_mirror.hpp"
#include "finance/records/finance_record_kinds.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"

namespace oak {

// insert_finance_record does not run the kind's follow_write, so the posting has to be called
// here. `expense` is declared outside the lambda so that it outlives the commit and can be
// returned.
Result<json::object> create_expense(const AppState& app, const Caller& caller, const json::value& payload) {
  json::object expense;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(expense, insert_finance_record(app, caller, kFinanceExpenseKind, payload));
    // An expense entered as approved is booked at once, in the same commit.
    return post_new_record(app, caller.company_id, kExpensePostings, json::value(expense));
  }));
  return expense;
}

// The ledger is followed by the kind's follow_write. An expense mirrored from payroll is refused
// with a text naming its source.
Result<json::object> update_expense(const AppState& app, const Caller& caller, std::string_view expense_id,
                                    const json::value& patch) {
  return patch_finance_record(app, caller, kFinanceExpenseKind, expense_id, patch);
}

Result<bool> delete_expense(const AppState& app, const Caller& caller, std::string_view expense_id) {
  // The id is passed twice: first to find the record, then as the reference under which its
  // postings are followed. A mirrored payroll expense is refused by the kind's check_delete.
  OAK_TRY(delete_followed_record(app, caller, kFinanceExpenseKind, expense_id, kExpensePostings, expense_id));
  return true;
}

Result<json::array> list_expenses(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id,
                                  const std::optional<DateRangeInput>& range) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const Period period = range ? date_range_period(range->start_date, range->end_date) : Period{};
  // The sweep must come before the filter, so that payroll expenses it has just added or dated are
  // judged by the period too.
  OAK_ASSIGN_OR_RETURN(const SweptDocuments swept, org_expenses_after_payroll_sweep(app, org));
  const json::array expenses = swept.values();
  json::array kept;
  for (const json::value& expense : expenses) {
    if (document_in_period(expense, period, Undated::kept)) kept.push_back(expense);
  }
  sort_by_date_desc(kept);
  return kept;
}

Result<json::array> expenses_by_status(const AppState& app, const Caller& caller,
                                       std::optional<std::string_view> org_id, std::string_view status) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  OAK_ASSIGN_OR_RETURN(json::array expenses, list_org_documents(app, kExpenses, org));
  filter_by_status(expenses, status);
  sort_by_date_desc(expenses);
  return expenses;
}

}  // namespace oak
