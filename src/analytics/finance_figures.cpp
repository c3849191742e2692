#include <initializer_list>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

struct StatusSum {
  std::size_t count = 0;
  double sum = 0;
};

// Documents whose status is one of `words`, and the sum of `amount_key`.
template <class Documents>
StatusSum sum_with_status(const Documents& documents, std::initializer_list<std::string_view> words,
                          std::string_view amount_key) {
  StatusSum total;
  for_each_document(documents, [&](const auto& document) {
    if (!document.is_object()) return;
    for (std::string_view word : words) {
      if (status_is(document, word)) {
        ++total.count;
        total.sum += number_field_value(document, amount_key);
        break;
      }
    }
  });
  return total;
}

constexpr std::string_view kTotalFields[] = {"status", "total"};
constexpr std::string_view kAmountFields[] = {"status", "amount"};

}  // namespace

template <class Documents>
json::object finance_figures(const Documents& invoices, const Documents& expenses, const Documents& pos_orders) {
  const StatusSum paid = sum_with_status(invoices, {"paid"}, "total");
  const StatusSum overdue = sum_with_status(invoices, {"overdue"}, "total");
  const StatusSum awaited = sum_with_status(invoices, {"sent", "overdue"}, "total");
  const StatusSum pos = sum_with_status(pos_orders, {"completed"}, "total");
  const StatusSum approved = sum_with_status(expenses, {"approved"}, "amount");
  const StatusSum pending = sum_with_status(expenses, {"pending"}, "amount");
  const double total_revenue = paid.sum + pos.sum;
  const double profit = total_revenue - approved.sum;
  const auto invoices_progress = progress_percent(static_cast<double>(paid.count), 200);
  return json::object{
      {"revenue", json::object{{"totalRevenue", money_text(total_revenue)},
                               {"invoiceRevenue", money_text(paid.sum)},
                               {"posRevenue", money_text(pos.sum)},
                               {"profit", money_text(profit)},
                               {"overdueInvoices", count_text(overdue.count)},
                               {"pendingExpenses", count_text(pending.count)},
                               {"revenueProgress", progress_percent(total_revenue, 100'000)},
                               {"profitProgress", progress_percent(profit, 50'000)}}},
      {"expenses", json::object{{"expenses", money_text(approved.sum)},
                                {"pendingPayments", money_text(awaited.sum)},
                                {"invoicesPaid", count_text(paid.count)},
                                {"expensesProgress", progress_percent(approved.sum, 50'000)},
                                {"paymentsProgress", progress_percent(awaited.sum, 20'000)},
                                {"invoicesProgress", invoices_progress}}},
      {"refunds", json::object{{"invoicesPaid", count_text(paid.count)}, {"invoicesProgress", invoices_progress}}},
  };
}

template json::object finance_figures(const json::array&, const json::array&, const json::array&);
template json::object finance_figures(const IndexedDocuments&, const IndexedDocuments&, const IndexedDocuments&);

Result<json::object> finance_figures_for_org(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kInvoices, kTotalFields},
                                                             {kExpenses, kAmountFields},
                                                             {kPosOrders, kTotalFields}}));
  return finance_figures(read[0].documents(), read[1].documents(), read[2].documents());
}

}  // namespace oak
