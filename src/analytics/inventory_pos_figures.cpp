/*
 * Counts stock levels and tallies completed pos orders for all time, the current day and the
 * current month. inventory_and_pos_figures_for_org reads both collections and the reporting
 * currency; inventory_and_pos_figures then makes one pass over the items and one over the orders.
 * The day and month bounds are worked out from `now` before the order pass, so each order is
 * converted once and tested against both.
 */
#include <algorithm>
#include <span>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "analytics/stock_levels.hpp"
#include "finance/finance_periods.hpp"
#include "school/school_term/calendar_math.hpp"
#include "store/collection_names.hpp"
#include "finance/records/report_money.hpp"

namespace oak {
namespace {

// Count and revenue move together through add, so both describe the same set of orders.
struct OrderTally {
  std::size_t count = 0;
  double revenue = 0;

  void add(double total) {
    ++count;
    revenue += total;
  }
};

// The order matters: the assertions below compare slices by position, with the currency members at
// 2 and 3 and the time members from 4 on. A new member has to go where those slices still match.
constexpr std::string_view kOrderFields[] = {"status",      "total",     "currency", "exchangeRateToUsd",
                                             "completedAt", "createdAt", "date"};
static_assert(std::ranges::equal(std::span(kOrderFields).subspan(2, 2), kRecordCurrencyFields));
static_assert(std::ranges::equal(std::span(kOrderFields).subspan(4), kActivityTimeFields));

}  // namespace

template <class Documents>
json::object inventory_and_pos_figures(const Documents& inventory_items, const Documents& pos_orders,
                                       std::int64_t now, const ReportingCurrency& in) {
  std::size_t low = 0, out = 0;
  for_each_document(inventory_items, [&](const auto& item) {
    if (!item.is_object()) return;
    const StockLevel level = stock_level(item);
    // An item that is low but no longer on the shelf is left out of the low count.
    low += level.low && level.still_on_shelf ? 1 : 0;
    out += level.out ? 1 : 0;
  });
  // The pass adds at most one to `out` for each document, so `items - out` below cannot wrap under
  // zero.
  const std::size_t items = inventory_items.size();

  // A negative clock value is read as the start of 1970.
  now = std::max<std::int64_t>(now, 0);
  const std::int64_t day_start = day_number_of(now) * kMillisPerDay;
  // The last millisecond of the day, as the test below includes both ends: day number 2 runs from
  // 172,800,000 to 259,199,999.
  const std::int64_t day_end = day_start + kMillisPerDay - 1;
  const YearMonth month = year_month_of(now);
  const MonthBounds month_bounds = compute_month_bounds(month.year, month.month);
  OrderTally all, today, this_month;
  RecordsWithoutRate without_rate;
  for_each_document(pos_orders, [&](const auto& order) {
    // The status is tested before the amount, so only completed orders can be noted as lacking a
    // rate.
    if (!order.is_object() || !status_is(order, "completed")) return;
    const std::optional<double> converted = money_field_value(order, "total", in);
    if (!converted) {
      without_rate.leave_out();  // out of every count and sum
      return;
    }
    const double total = *converted;
    all.add(total);
    // An order with no readable time gets 0: it counts in `all`, but in today or this month only
    // if `now` itself falls in that first day or month of 1970. An order stamped later today than
    // `now` still counts as today's.
    const std::int64_t time = document_activity_time(order);
    if (time >= day_start && time <= day_end) today.add(total);
    if (time >= month_bounds.start && time <= month_bounds.end) this_month.add(total);
  });

  // The two count-based progress values simply stop at 100, so 250 items give 100. The low-stock
  // share is whole-number division: 3 low of 7 items give 300 / 7 = 42, and no items give 0
  // instead of a division by zero.
  json::object figures{
      {"inventory", json::object{{"totalItems", count_text(items)},
                                 {"inStock", count_text(items - out)},
                                 {"lowStock", count_text(low)},
                                 {"outOfStock", count_text(out)},
                                 {"inventoryProgress", static_cast<std::int64_t>(std::min<std::size_t>(items, 100))},
                                 // A share of the items, the remainder dropped.
                                 {"lowStockProgress", static_cast<std::int64_t>(items == 0 ? 0 : low * 100 / items)}}},
      {"pos", json::object{{"totalOrders", count_text(all.count)},
                           {"ordersToday", count_text(today.count)},
                           {"ordersThisMonth", count_text(this_month.count)},
                           {"revenue", money_text(all.revenue)},
                           {"revenueToday", money_text(today.revenue)},
                           {"revenueThisMonth", money_text(this_month.revenue)},
                           {"posOrdersProgress", static_cast<std::int64_t>(std::min<std::size_t>(all.count, 100))},
                           {"posRevenueProgress", progress_percent(all.revenue, 1000)}}},
  };
  note_records_without_rate(figures, without_rate.count());
  return figures;
}

template json::object inventory_and_pos_figures(const json::array&, const json::array&, std::int64_t,
                                                const ReportingCurrency&);
template json::object inventory_and_pos_figures(const IndexedDocuments&, const IndexedDocuments&, std::int64_t,
                                                const ReportingCurrency&);

Result<json::object> inventory_and_pos_figures_for_org(const AppState& app, std::string_view org_id,
                                                       std::int64_t now) {
  // The fields listed here must cover each member the two passes read, and the list's order
  // decides what read[0] and read[1] are.
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kInventoryItems, kStockLevelFields},
                                                             {kPosOrders, kOrderFields}}));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org_id));
  return inventory_and_pos_figures(read[0].documents(), read[1].documents(), now, reporting);
}

}  // namespace oak
