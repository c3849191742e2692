// The finance reports: the financial summary of a period, the monthly
// trends and the daily cash summary. Every money figure is converted into
// the organisation's reporting currency and not rounded; an undated record
// counts in no period. A collection that exists but cannot be read fails the
// report with the store's text. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Mirrors payroll, point-of-sale and cash-office activity first (failures
// only on standard error), then {invoiceRevenue, posRevenue, cashierRevenue,
// cashierTransactions, posOrders, totalRevenue, totalExpenses, netIncome,
// accountsReceivable, accountsPayable, overdueInvoices, pendingExpenses,
// reportingCurrency, period {start, end}}. The period runs from `startDate`
// to the end of the UTC day of `endDate` when both are given (a bare date is
// its UTC day), else over the current UTC month.
Result<json::object> financial_summary(const AppState& app, const Caller& caller,
                                       std::optional<std::string_view> org_id,
                                       std::optional<std::string_view> start_date,
                                       std::optional<std::string_view> end_date);

// One {month "Mar 24", revenue, expenses} per calendar month, oldest first,
// ending with the current UTC month: 6 months when none are asked, else
// between 1 and 24.
Result<json::array> finance_monthly_trends(const AppState& app, const Caller& caller,
                                           std::optional<std::string_view> org_id,
                                           std::optional<std::uint64_t> months);

// The cash office's UTC day of `date` (a bare date is that day; none or an
// unreadable text is today): {date, openingBalance 0, sales, refunds,
// deposits, withdrawals (magnitudes, converted), closingBalance,
// transactions (the day's documents in stored order)}.
Result<json::object> daily_cash_summary(const AppState& app, const Caller& caller,
                                        std::optional<std::string_view> org_id, std::optional<std::string_view> date);

}  // namespace oak
