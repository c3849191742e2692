// When a record's money belongs to a period in the financial summary, the
// monthly trends and the daily cash summary: each test gives the instant the
// record counts at, or nothing when it does not count at all (wrong status or
// type, or undated: an undated record is in no period, so no month or day
// counts it twice). Pure apart from the clock; thread-safe.
#pragma once

#include <cstdint>
#include <optional>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "finance/currency_math.hpp"
#include "json/json.hpp"

namespace oak {

// A "paid" invoice, at its `createdAt`.
std::optional<std::int64_t> invoice_revenue_instant(const json::value& invoice);

// An "approved" or "pending" expense, at its `date`, else `createdAt`; a date
// before the year 2000 counts as now.
std::optional<std::int64_t> counted_expense_instant(const json::value& expense);

// A "completed" point-of-sale order, at its `completedAt`, else `createdAt`,
// else `date`.
std::optional<std::int64_t> pos_revenue_instant(const json::value& order);

// A cash-office transaction of a known type, at its `createdAt` (a time
// before the year 2000 counts as now).
std::optional<std::int64_t> cash_flow_instant(const json::value& transaction);

// +1 for money in ("sale", "deposit"), -1 for money out ("refund",
// "withdrawal"), 0 for any other type.
double cash_flow_direction(const json::value& transaction);

// The collections a report adds up, each read once for the organisation.
struct ReportBooks {
  json::array invoices;
  json::array expenses;
  json::array payments;
  json::array pos_orders;
  json::array cashier_transactions;
};

// All but the payments, which only the financial summary adds up (from the
// payment sweep). Fails with the store's text when a collection exists but
// cannot be read: a report of zeros would hide the loss.
Result<ReportBooks> read_report_books(const AppState& app, std::string_view org_id);

// The organisation's reporting currency and the installation's rate table.
ReportingCurrency reporting_currency_of(const AppState& app, std::string_view org_id);

}  // namespace oak
