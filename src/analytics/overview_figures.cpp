/*
 * Draws the overview numbers from five collections: four money sums and the stock counts.
 * overview_figures_for_org reads the collections and the reporting currency, and overview_figures
 * calls overview_sum for each kind of money, then passes over the inventory items. The four sums
 * share one RecordsWithoutRate, so its count has to be noted after the last of them. Amounts and
 * counts go out as JSON numbers, not as texts.
 */
#include <cstdint>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "analytics/stock_levels.hpp"
#include "store/collection_names.hpp"
#include "finance/records/report_money.hpp"

namespace oak {
namespace {

// The sum of `amount_key` in the figures' currency over the documents whose
// status is `word`, or over all of them when no word is given.
template <class Documents>
double overview_sum(const Documents& documents, std::string_view amount_key, const ReportingCurrency& in,
                    RecordsWithoutRate& without_rate, std::string_view word = {}) {
  double sum = 0;
  for_each_document(documents, [&](const auto& document) {
    if (!document.is_object()) return;
    // An empty word switches the filter off, so documents without a status are summed too.
    if (!word.empty() && !status_is(document, word)) return;
    // Reached only by documents that passed the filter, so an unpaid invoice without a rate is not
    // noted as left out.
    sum += without_rate.amount(money_field_value(document, amount_key, in));
  });
  return sum;
}

}  // namespace

template <class Documents>
json::object overview_figures(const Documents& invoices, const Documents& expenses, const Documents& payments,
                              const Documents& pos_orders, const Documents& inventory_items,
                              const ReportingCurrency& in) {
  RecordsWithoutRate without_rate;
  const double revenue = overview_sum(invoices, "total", in, without_rate, "paid");
  const double pos_revenue = overview_sum(pos_orders, "total", in, without_rate, "completed");
  // No word is given, so payments of every status count. A status filter here would also need
  // "status" in kAmountFields, which does not list it.
  const double income = overview_sum(payments, "amount", in, without_rate);
  const double expenses_sum = overview_sum(expenses, "amount", in, without_rate, "approved");
  std::int64_t low = 0, out = 0;
  for_each_document(inventory_items, [&](const auto& item) {
    if (!item.is_object()) return;
    const StockLevel level = stock_level(item);
    low += level.low ? 1 : 0;
    out += level.out ? 1 : 0;
  });
  // The size of the whole collection, whatever the orders' statuses, while pos_revenue takes
  // completed ones only.
  const auto orders = static_cast<std::int64_t>(pos_orders.size());
  // Paid invoices of 300 and completed orders of 120 give revenue 300, posRevenue 120 and sales
  // 420; income comes from the payments alone.
  json::object figures{
      {"income", income},
      {"sales", revenue + pos_revenue},
      {"expenses", expenses_sum},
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
  note_records_without_rate(figures, without_rate.count());
  return figures;
}

template json::object overview_figures(const json::array&, const json::array&, const json::array&,
                                       const json::array&, const json::array&, const ReportingCurrency&);
template json::object overview_figures(const IndexedDocuments&, const IndexedDocuments&, const IndexedDocuments&,
                                       const IndexedDocuments&, const IndexedDocuments&, const ReportingCurrency&);

Result<json::object> overview_figures_for_org(const AppState& app, std::string_view org_id) {
  // Five results of one type are passed on by index, so this list, the indexes below and the
  // parameter order must change together.
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kInvoices, kStatusTotalFields},
                                                             {kExpenses, kStatusAmountFields},
                                                             {kPayments, kAmountFields},
                                                             {kPosOrders, kStatusTotalFields},
                                                             {kInventoryItems, kStockLevelFields}}));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org_id));
  return overview_figures(read[0].documents(), read[1].documents(), read[2].documents(), read[3].documents(),
                          read[4].documents(), reporting);
}

}  // namespace oak
