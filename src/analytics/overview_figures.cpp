#include <cstdint>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "analytics/stock_levels.hpp"
#include "db/collection_names.hpp"
#include "finance/service/report_money.hpp"

namespace oak {
namespace {

// The sum of `amount_key` in the figures' currency over the documents whose
// status is `word`, or over all of them when no word is given.
double overview_sum(const json::array& documents, std::string_view amount_key, const ReportingCurrency& in,
                    std::string_view word = {}) {
  double sum = 0;
  for (const json::value& value : documents) {
    if (!value.is_object()) continue;
    if (!word.empty() && !status_is(value.get_object(), word)) continue;
    sum += money_field_value(value.get_object(), amount_key, in);
  }
  return sum;
}

}  // namespace

json::object overview_figures(const json::array& invoices, const json::array& expenses, const json::array& payments,
                              const json::array& pos_orders, const json::array& inventory_items,
                              const ReportingCurrency& in) {
  const double revenue = overview_sum(invoices, "total", in, "paid");
  const double pos_revenue = overview_sum(pos_orders, "total", in, "completed");
  std::int64_t low = 0, out = 0;
  for (const json::value& item : inventory_items) {
    if (!item.is_object()) continue;
    const StockLevel level = stock_level(item.get_object());
    low += level.low ? 1 : 0;
    out += level.out ? 1 : 0;
  }
  const auto orders = static_cast<std::int64_t>(pos_orders.size());
  return json::object{
      {"income", overview_sum(payments, "amount", in)},
      {"sales", revenue + pos_revenue},
      {"expenses", overview_sum(expenses, "amount", in, "approved")},
      {"revenue", revenue},
      {"customers", 0},
      {"orders", orders},
      {"ordersThisMonth", orders},
      {"posRevenue", pos_revenue},
      {"posRevenueThisMonth", pos_revenue},
      {"inventoryTotalItems", static_cast<std::int64_t>(inventory_items.size())},
      {"inventoryLowStock", low},
      {"inventoryOutOfStock", out},
  };
}

Result<json::object> overview_figures_for_org(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collections(app, org_id,
                                                       {kInvoices, kExpenses, kPayments, kPosOrders,
                                                        kInventoryItems}));
  return overview_figures(read[0], read[1], read[2], read[3], read[4], reporting_currency_of(app, org_id));
}

}  // namespace oak
