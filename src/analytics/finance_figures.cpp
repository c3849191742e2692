/*
 * Adds up an organisation's invoices, expenses and pos orders by status and builds the revenue,
 * expense and refund figures from the sums. finance_figures_for_org reads the three collections
 * and the reporting currency, then hands them to finance_figures, which runs sums_by_status once
 * over each collection. One RecordsWithoutRate goes through all three passes, so the figures carry
 * a single count of records that no rate could convert. That count is noted only after the last
 * pass.
 */
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "store/collection_names.hpp"
#include "finance/records/report_money.hpp"

namespace oak {
namespace {

struct StatusSum {
  std::size_t count = 0;
  double sum = 0;
};

// For each of `groups` (status words), the documents whose status is one of
// its words and the sum of their `amount_key` in the figures' currency, in
// one pass: each document's status and amount are read once.
template <std::size_t N, class Documents>
std::array<StatusSum, N> sums_by_status(const Documents& documents,
                                        const std::array<std::initializer_list<std::string_view>, N>& groups,
                                        std::string_view amount_key, const ReportingCurrency& in,
                                        RecordsWithoutRate& without_rate) {
  std::array<StatusSum, N> sums{};
  for_each_document(documents, [&](const auto& document) {
    if (!document.is_object()) return;
    const std::optional<std::string_view> status = document.text("status");
    // A document without a text status belongs to no group, and its amount is not read.
    if (!status) return;
    std::optional<double> amount;
    // Groups may overlap, so the search goes on after a match: an overdue invoice of 50 adds one
    // and 50 both to the overdue group and to the sent-or-overdue group.
    for (std::size_t group = 0; group < N; ++group) {
      if (std::ranges::find(groups[group], *status) == groups[group].end()) continue;
      // Converted at the first match and kept for later ones, so a record without a rate is noted
      // once even when two groups hold it, and not at all when none does.
      if (!amount) amount = without_rate.amount(money_field_value(document, amount_key, in));
      ++sums[group].count;
      sums[group].sum += *amount;
    }
  });
  return sums;
}

}  // namespace

template <class Documents>
json::object finance_figures(const Documents& invoices, const Documents& expenses, const Documents& pos_orders,
                            const ReportingCurrency& in) {
  RecordsWithoutRate without_rate;
  // The names bind by position to the groups in the call. Invoices of 100 paid, 30 sent and 50
  // overdue give paid.sum 100, overdue.count 1 and awaited.sum 80.
  const auto [paid, overdue, awaited] =
      sums_by_status<3>(invoices, {{{"paid"}, {"overdue"}, {"sent", "overdue"}}}, "total", in, without_rate);
  const auto [pos] = sums_by_status<1>(pos_orders, {{{"completed"}}}, "total", in, without_rate);
  const auto [approved, pending] =
      sums_by_status<2>(expenses, {{{"approved"}, {"pending"}}}, "amount", in, without_rate);
  const double total_revenue = paid.sum + pos.sum;
  // A loss keeps its minus sign in the profit text, while progress_percent holds its progress at
  // 0.
  const double profit = total_revenue - approved.sum;
  const auto invoices_progress = progress_percent(static_cast<double>(paid.count), 200);
  json::object figures{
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
  note_records_without_rate(figures, without_rate.count());
  return figures;
}

// The template is defined in this source file, so other files can link only to the document types
// instantiated here.
template json::object finance_figures(const json::array&, const json::array&, const json::array&,
                                      const ReportingCurrency&);
template json::object finance_figures(const IndexedDocuments&, const IndexedDocuments&, const IndexedDocuments&,
                                      const ReportingCurrency&);

Result<json::object> finance_figures_for_org(const AppState& app, std::string_view org_id) {
  // The results follow the order of this list and share one type, so swapping two entries would
  // still compile and mix up the figures.
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kInvoices, kStatusTotalFields},
                                                             {kExpenses, kStatusAmountFields},
                                                             {kPosOrders, kStatusTotalFields}}));
  OAK_ASSIGN_OR_RETURN(const ReportingCurrency reporting, read_reporting_currency(app, org_id));
  return finance_figures(read[0].documents(), read[1].documents(), read[2].documents(),
                         reporting);
}

}  // namespace oak
