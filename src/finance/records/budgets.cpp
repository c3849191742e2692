/*
 * Keeps budgets and compares each one with the expenses that fall under it. Writes go through
 * kBudgetKind, whose prepare_budget step checks money and currency and fills in a new budget's
 * defaults. The three reading operations load the same books with read_budget_books and then scan
 * all the loaded expenses once for each budget they report on. They differ in scope: the list
 * covers every stored budget, while the variance and analytics answers take approved ones only.
 * Sums stay plain doubles until finance_figure writes them into the answer.
 */
#include "finance/records/budgets.hpp"

#include <array>
#include <map>
#include <string>

#include "core/clock.hpp"
#include "finance/currency_math.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "finance/records/finance_figures.hpp"
#include "finance/records/report_money.hpp"
#include "lists/orderings.hpp"
#include "money/left_out.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The rates and the currency are checked on a create, and on an update only when it carries
// `amount`, `spent` or `currency`. An update of other members skips that block, so rates that fail
// their check cannot stop it.
Status prepare_budget(const AppState& app, const Caller& caller, RecordChange change, json::object& budget) {
  static constexpr std::array<std::string_view, 2> kBudgetMoneyKeys = {"amount", "spent"};
  OAK_TRY(take_money_members(budget, kBudgetMoneyKeys));
  // A budget is kept in the reporting currency, which its spending is converted into.
  if (change == RecordChange::created || budget.contains("amount") || budget.contains("spent") ||
      budget.contains("currency")) {
    const SchoolRates school = school_rates(app, caller.company_id);
    OAK_TRY(check_school_money_rates(school));
    OAK_TRY(check_kept_currency(budget, school.reporting, "budgets"));
  }
  // Updates return before the defaults. Otherwise one that leaves out `status` would be given
  // "draft", and one that leaves out `spent` would be given 0.
  if (change != RecordChange::created) return {};
  if (!budget.contains("spent")) budget["spent"] = 0;
  if (!budget.contains("status")) budget["status"] = "draft";
  if (!budget.contains("createdBy")) budget["createdBy"] = caller.user_id;
  return {};
}


// An amount that cannot be read as a number counts as 0 instead of failing the whole answer. Such
// a budget with 300 spent shows a variance of -300 and a percentage of 0.
double budget_amount(const json::value& budget) { return number_value(member_of(budget, "amount")).value_or(0.0); }

std::optional<std::int64_t> budget_bound(const json::value& budget, std::string_view key) {
  return read_document_instant(member_of(budget, key));
}

// Pending expenses count beside approved ones, so spending shows against the budget before it is
// approved. Any other status, or none, is left out.
bool counts_against_budget(const json::value& expense, std::string_view category, const Period& window) {
  if (!text_field_equals(expense, "category", category)) return false;
  if (!text_field_equals(expense, "status", "approved") && !text_field_equals(expense, "status", "pending")) return false;
  return passes_date_window(member_of(expense, "date"), window, Undated::excluded);
}

// Owns everything one answer needs, so list_budgets may alter the budgets in place and move them
// out.
struct BudgetBooks {
  json::array expenses;
  json::array budgets;
  ReportingCurrency reporting;
};

// The organisation is resolved first, so a caller asking for another one fails before anything is
// read.
Result<BudgetBooks> read_budget_books(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  // Expenses are taken as stored. Unlike list_expenses, no payroll sweep runs here, so a payroll
  // record counts only once its mirrored expense exists.
  OAK_ASSIGN_OR_RETURN(json::array expenses, list_org_documents(app, kExpenses, org));
  OAK_ASSIGN_OR_RETURN(json::array budgets, list_org_documents(app, kBudgets, org));
  OAK_ASSIGN_OR_RETURN(ReportingCurrency reporting, read_reporting_currency(app, org));
  return BudgetBooks{std::move(expenses), std::move(budgets), std::move(reporting)};
}

// A budget's key in the analytics breakdown.
std::string breakdown_key(const json::value& budget) {
  // The fallback only names the group in the breakdown; it is not the category that expenses are
  // matched against.
  return std::string(text_member(budget, "category").value_or("uncategorized"));
}

// A whole of 0 or less gives 0, which avoids a division by zero: 250 of 1000 gives 25, and 50 of 0
// gives 0.
double percentage_of(double part, double whole) { return whole > 0 ? part / whole * 100 : 0.0; }

}  // namespace

// Sets no follow_write, unlike the invoice, payment and expense kinds, so a budget write brings no
// ledger posting with it.
const RecordKind kBudgetKind{
    .collection = kBudgets,
    .word = "budget",
    .shape = CreateShape::payload_then_stamps,
    .existence = ExistenceCheck::first,
    .prepare = &prepare_budget,
};

BudgetSpent sum_budget_expenses(const json::array& expenses, const json::value& budget,
                                const ReportingCurrency& reporting) {
  // This is a view into the budget's own text, so the budget must not change until the loop is
  // done. list_budgets sets `spent` only after this function has returned.
  const std::string_view category = text_member(budget, "category").value_or("");
  const Period window{budget_bound(budget, "startDate"), budget_bound(budget, "endDate")};
  double spent = 0.0;
  RecordsWithoutRate without_rate;
  for (const json::value& expense : expenses) {
    if (counts_against_budget(expense, category, window)) {
      // A budget is kept in the reporting currency; each expense in its own.
      spent += without_rate.amount(record_amount_in(expense, "amount", reporting));
    }
  }
  return {spent, without_rate.count()};
}

json::value budget_variance_fields(const json::value& budget, const json::array& expenses,
                                   const ReportingCurrency& reporting) {
  if (!budget.is_object()) return budget;
  // Works on a copy because the caller's books are const. With an amount of 1000 and 1250 spent,
  // the variance is -250 and the percentage -25.
  json::value answered = budget;
  const BudgetSpent sum = sum_budget_expenses(expenses, budget, reporting);
  const double amount = budget_amount(budget);
  json::object& fields = answered.get_object();
  fields["spent"] = finance_figure(sum.spent);
  fields["variance"] = finance_figure(amount - sum.spent);
  fields["variancePercentage"] = finance_figure(percentage_of(amount - sum.spent, amount));
  note_records_without_rate(fields, sum.without_rate);
  return answered;
}


// The patch holds no money member and no currency, so prepare_budget lets it through without
// reading the rates.
Result<json::value> update_budget_status(const AppState& app, const Caller& caller, std::string_view budget_id,
                                         std::string_view status, std::optional<std::string_view> approved_by) {
  json::object patch{{"status", status}};
  if (status == "approved") {
    patch["approvedBy"] = approved_by ? *approved_by : std::string_view(caller.user_id);
    patch["approvedAt"] = now_iso_string();
  }
  return update_record(app, caller, kBudgetKind, budget_id, patch);
}


Result<json::array> list_budgets(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(BudgetBooks books, read_budget_books(app, caller, org_id));
  for (json::value& budget : books.budgets) {
    // An entry that is not an object cannot take a `spent` member; it stays in the list as it was
    // stored.
    if (!budget.is_object()) continue;
    const BudgetSpent sum = sum_budget_expenses(books.expenses, budget, books.reporting);
    budget.get_object()["spent"] = finance_figure(sum.spent);
    note_records_without_rate(budget.get_object(), sum.without_rate);
  }
  sort_by_created_at_desc(books.budgets);
  // A member of a local is not moved implicitly on return; without std::move the whole array would
  // be copied.
  return std::move(books.budgets);
}

Result<json::array> budget_variance(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(const BudgetBooks books, read_budget_books(app, caller, org_id));
  json::array approved;
  for (const json::value& budget : books.budgets) {
    if (text_field_equals(budget, "status", "approved")) approved.push_back(budget_variance_fields(budget, books.expenses, books.reporting));
  }
  return approved;
}

Result<json::object> budget_analytics(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id, std::optional<std::string_view> period) {
  OAK_ASSIGN_OR_RETURN(const BudgetBooks books, read_budget_books(app, caller, org_id));
  struct Figures {
    double budgeted = 0.0;
    double spent = 0.0;
  };
  Figures totals;
  std::map<std::string, Figures> by_category;  // byte order of the keys
  std::int64_t counted = 0;
  std::int64_t without_rate = 0;
  for (const json::value& budget : books.budgets) {
    if (!text_field_equals(budget, "status", "approved")) continue;
    // `period` is compared as text with the budget's own `period` member. It does not narrow the
    // dates of the expenses, which still follow each budget's window.
    if (period && !text_field_equals(budget, "period", *period)) continue;
    const double amount = budget_amount(budget);
    // Spending is summed per budget, so an expense that matches two approved budgets adds to both,
    // in the totals as in the breakdown.
    const BudgetSpent sum = sum_budget_expenses(books.expenses, budget, books.reporting);
    const double spent = sum.spent;
    without_rate += sum.without_rate;
    Figures& category = by_category[breakdown_key(budget)];
    category.budgeted += amount;
    category.spent += spent;
    totals.budgeted += amount;
    totals.spent += spent;
    ++counted;
  }
  json::object breakdown;
  for (const auto& [key, figures] : by_category) {
    breakdown[key] = json::object{{"budgeted", finance_figure(figures.budgeted)},
                                  {"spent", finance_figure(figures.spent)}};
  }
  // Rates come from the totals, not from averaging the budgets. Budgets of 1000 and 500 with 300
  // and 450 spent give a variance of 750 and a utilization of 50.
  json::object answer{
      {"totalBudgeted", finance_figure(totals.budgeted)},
      {"totalSpent", finance_figure(totals.spent)},
      {"variance", finance_figure(totals.budgeted - totals.spent)},
      {"utilizationRate", finance_figure(percentage_of(totals.spent, totals.budgeted))},
      {"categoryBreakdown", std::move(breakdown)},
      {"budgetsCount", counted},
  };
  note_records_without_rate(answer, without_rate);
  return answer;
}

}  // namespace oak
