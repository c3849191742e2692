// The five figure sets that no page calls: finance, overview, staff,
// marketing, and inventory with point of sale. Each is a pure function of
// the organisation's documents (and the time, where a window is counted),
// plus the same over the stored records, which fails with the store's text
// when a collection file cannot be read. Read-only; thread-safe.
//
// Finance, staff, marketing and inventory write counts as digit texts, money
// as two-decimal texts and progress as whole numbers 0..100; the overview
// writes plain numbers (money as doubles, null when not finite).
//
// Money is added in one currency, `in`: the organisation's reporting
// currency, as the finance reports give the same records (each record
// converted with its own rate first, analytics/reading_rules.hpp). Over
// records in that currency, or without one in a dollar school, the sums are
// the stored amounts added as they stand.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/school_money.hpp"

namespace oak {

// {revenue, expenses, refunds}; `refunds` repeats the paid-invoice figures.
// Over values or over reads' indexes (json::array or IndexedDocuments).
template <class Documents>
json::object finance_figures(const Documents& invoices, const Documents& expenses, const Documents& pos_orders,
                            const ReportingCurrency& in = us_dollars_at_default_rates());
Result<json::object> finance_figures_for_org(const AppState& app, std::string_view org_id);

// {income, sales, expenses, revenue, customers, orders, ordersThisMonth,
// posRevenue, posRevenueThisMonth, inventoryTotalItems, inventoryLowStock,
// inventoryOutOfStock}; the "this month" figures have no window. Over values
// or over reads' indexes.
template <class Documents>
json::object overview_figures(const Documents& invoices, const Documents& expenses, const Documents& payments,
                              const Documents& pos_orders, const Documents& inventory_items,
                              const ReportingCurrency& in = us_dollars_at_default_rates());
Result<json::object> overview_figures_for_org(const AppState& app, std::string_view org_id);

// {employees, activities}: accounts, new hires (members who joined in the
// last 30 days), tasks naming interviews or training, and leave requests
// approved; open positions, of which the school keeps no record, are null.
// Over values or over reads' indexes.
template <class Documents>
json::object hr_figures(const Documents& users, const Documents& tasks, const Documents& leave_requests,
                        std::int64_t now);
Result<json::object> hr_figures_for_org(const AppState& app, std::string_view org_id, std::int64_t now);

// {affiliate, campaign, engagement}; `engagement` is constant. Over values
// or over reads' indexes.
template <class Documents>
json::object marketing_figures(const Documents& contacts, const Documents& projects, const Documents& expenses,
                               const ReportingCurrency& in = us_dollars_at_default_rates());
Result<json::object> marketing_figures_for_org(const AppState& app, std::string_view org_id);

// {inventory, pos}: stock counts, and completed orders of all time, of
// today and of this month (UTC). Over values or over reads' indexes.
template <class Documents>
json::object inventory_and_pos_figures(const Documents& inventory_items, const Documents& pos_orders,
                                       std::int64_t now, const ReportingCurrency& in = us_dollars_at_default_rates());
Result<json::object> inventory_and_pos_figures_for_org(const AppState& app, std::string_view org_id,
                                                       std::int64_t now);

}  // namespace oak
