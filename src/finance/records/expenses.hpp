// What an organisation spends ("expenses"): recorded as sent, approved or
// rejected later; an update that leaves an expense approved books it to the
// ledger once (never a payroll expense, whose payroll record is booked
// instead). The list first mirrors the payroll records (payroll_expense_
// mirror.hpp). Every operation works on the caller's organisation; the lists
// take an `orgId` that must be the caller's. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/shared_filters.hpp"

namespace oak {

// Fails with "Invalid expense payload" or the store's text. Never posts.
Result<json::object> create_expense(const AppState& app, const Caller& caller, const json::value& payload);

// Fails with "Expense not found", "Invalid expense patch" or the store's text.
Result<json::object> update_expense(const AppState& app, const Caller& caller, std::string_view expense_id,
                                    const json::value& patch);

// True when the store removed it. Fails with "Expense not found".
Result<bool> delete_expense(const AppState& app, const Caller& caller, std::string_view expense_id);

// Expenses dated inside the range (`date`, else `createdAt`; undated ones
// kept), by `date` text, newest first. A failed payroll mirror is only
// reported on standard error.
Result<json::array> list_expenses(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id,
                                  const std::optional<DateRangeInput>& range);

// Expenses whose `status` is exactly `status`, by `date` text, newest first.
Result<json::array> expenses_by_status(const AppState& app, const Caller& caller,
                                       std::optional<std::string_view> org_id, std::string_view status);

}  // namespace oak
