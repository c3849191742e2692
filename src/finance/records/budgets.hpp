// Budgets ("budgets"): a planned amount for one expense category over a
// window of dates, with an approval status. What a budget has spent is
// worked out afresh on every read from the organisation's expenses and set on
// the answered copies only; nothing rounds. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "money/conversion.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The `amount` (JSON numbers) of the approved and pending expenses in the
// budget's `category` (byte for byte) whose `date` lies inside its
// `startDate`..`endDate` window, each converted from its own currency into the
// reporting currency. An undated expense counts for no budget, and one no
// usable rate converts adds nothing: it is counted in `without_rate`.
struct BudgetSpent {
  double spent = 0.0;
  std::int64_t without_rate = 0;
};
BudgetSpent sum_budget_expenses(const json::array& expenses, const json::value& budget,
                                const ReportingCurrency& reporting);

// The budget with `spent`, `variance` (amount - spent),
// `variancePercentage` (variance / amount x 100 when amount > 0, else 0) and
// the number of its expenses left out for want of a usable rate
// (money/left_out.hpp).
json::value budget_variance_fields(const json::value& budget, const json::array& expenses,
                                   const ReportingCurrency& reporting);

// The record kind the command rows bind. A create stores the payload without
// its `_id`, then `orgId`, `spent` 0, `status` "draft" and `createdBy` the
// caller where the payload lacks them, `createdAt`, `updatedAt` and the new
// `_id`. Texts: "Invalid budget payload"; "Budget not found" (before the patch
// is judged, and for a delete); "Invalid budget patch"; the store's text.
extern const RecordKind kBudgetKind;

// Sets `status`; "approved" also stamps `approvedBy` (the given one, else the
// caller) and `approvedAt`. Fails with "Budget not found" or the store's text.
Result<json::value> update_budget_status(const AppState& app, const Caller& caller, std::string_view budget_id,
                                         std::string_view status, std::optional<std::string_view> approved_by);


// Every budget with its computed `spent`, newest `createdAt` first.
// Fails with "Cannot access another organization" or the store's text
// (expenses or budgets that cannot be read).
Result<json::array> list_budgets(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id);

// The approved budgets with their variance figures, in stored order.
Result<json::array> budget_variance(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id);

// {totalBudgeted, totalSpent, variance, utilizationRate, categoryBreakdown,
// budgetsCount} over the approved budgets (of `period` when given).
Result<json::object> budget_analytics(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id, std::optional<std::string_view> period);

}  // namespace oak
