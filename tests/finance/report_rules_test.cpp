// The reports' rules read from a read's index with the members each book
// indexes give what they give on values, bit for bit: the instants a record
// counts at, its direction and its converted amounts, for records in the
// forms the store meets (escaped texts, numeric texts, exponents, a key given
// twice, own rates and none).
#include <gtest/gtest.h>

#include <bit>
#include <span>
#include <string>
#include <vector>

#include "finance/currency_math.hpp"
#include "finance/records/report_money.hpp"
#include "json/array_index.hpp"
#include "json/json_reader.hpp"
#include "json/member_readers.hpp"

namespace oak::testing {
namespace {

using Figures = std::vector<std::uint64_t>;

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }
// An absent instant becomes 0xdead, so a record that counts at no time stays distinct from one
// whose instant is 0.
std::uint64_t bits(std::optional<std::int64_t> instant) {
  return instant ? static_cast<std::uint64_t>(*instant) : 0xdeadull;
}

// One kind of report record. Both function pointers are instances of the same figures template,
// one for each reader, so a difference between their results comes from reading the members and
// not from the rule. The index is built with `fields` and nothing more, so that list has to cover
// the members the rules read.
struct Book {
  const char* name;
  std::span<const std::string_view> fields;
  Figures (*of_value)(const ValueMembers&, const ReportingCurrency&);
  Figures (*of_index)(const IndexedMembers&, const ReportingCurrency&);
  const char* documents;
};

template <class Reader>
Figures invoice_figures(const Reader& invoice, const ReportingCurrency& reporting) {
  return {bits(invoice_revenue_instant(invoice)), bits(record_amount_in(invoice, "total", reporting))};
}
template <class Reader>
Figures expense_figures(const Reader& expense, const ReportingCurrency& reporting) {
  return {bits(counted_expense_instant(expense)), bits(record_amount_in(expense, "amount", reporting))};
}
template <class Reader>
Figures order_figures(const Reader& order, const ReportingCurrency& reporting) {
  return {bits(pos_revenue_instant(order)), bits(record_amount_in(order, "total", reporting))};
}
template <class Reader>
Figures till_figures(const Reader& transaction, const ReportingCurrency& reporting) {
  return {bits(cash_flow_instant(transaction)), bits(cash_flow_direction(transaction)),
          bits(record_magnitude_in(transaction, "amount", reporting))};
}

const Book kBooks[] = {
    {"invoices", kInvoiceReportFields, &invoice_figures<ValueMembers>, &invoice_figures<IndexedMembers>,
     R"([{"status":"paid","createdAt":"2026-03-01T10:00:00.000Z","total":120.25},
         {"status":"pa\u0069d","createdAt":"2026-03-0\u0031T10:00:00Z","total":"1e2","currency":"ZAR","exchangeRateToUsd":0.054},
         {"status":"sent","total":40.10,"currency":"zar"},{"status":"paid","createdAt":"1970-01-01T00:00:00Z","total":1.0},
         {"status":"paid","status":"sent","total":7,"total":9.5},{"total":null},7,[]])"},
    {"expenses", kExpenseReportFields, &expense_figures<ValueMembers>, &expense_figures<IndexedMembers>,
     R"([{"status":"approved","date":"2026-02-01","createdAt":"2026-02-03T00:00:00Z","amount":"12.50"},
         {"status":"pending","date":"2026-02-04T08:00:00Z","amount":-3.5e1,"currency":"ZAR"},
         {"status":"approved","date":"","createdAt":"2026-02-05T00:00:00Z","amount":{"$numberDouble":"1"}},
         {"status":"rejected","date":"2026-02-01T00:00:00Z","amount":5}])"},
    {"pos_orders", kPosOrderReportFields, &order_figures<ValueMembers>, &order_figures<IndexedMembers>,
     R"([{"status":"completed","completedAt":"2026-01-02T09:00:00Z","total":0.30000000000000004},
         {"status":"completed","completedAt":null,"date":"2026-01-03T09:00:00Z","total":"2.5","currency":"ZAR","exchangeRateToUsd":"0.05"},
         {"status":"completed","total":3}])"},
    {"cashier_transactions", kCashierReportFields, &till_figures<ValueMembers>, &till_figures<IndexedMembers>,
     R"([{"type":"sale","createdAt":"2026-01-02T09:00:00Z","amount":18.5,"currency":"ZAR"},
         {"type":"refund","createdAt":"2026-01-02T09:00:00Z","amount":-4,"currency":"USD","exchangeRateToUsd":1},
         {"type":"withdr\u0061wal","createdAt":"2026-01-02T09:00:00Z","amount":"-1.25"},
         {"type":"adjustment","createdAt":"2026-01-02T09:00:00Z","amount":3},{"type":"deposit","amount":1e-3}])"},
};

TEST(ReportRulesOnIndex, GiveWhatTheyGiveOnValues) {
  const ReportingCurrency reporting{"USD", {{"ZAR", 18.5}, {"USD", 1.0}}};
  for (const Book& book : kBooks) {
    std::string text = book.documents;
    const std::size_t size = text.size();
    // The indexer reads ahead of the text's end, so the buffer needs these extra bytes. They must
    // be added before the view is taken, because append may move the buffer and leave an earlier
    // view dangling.
    text.append(kArrayIndexPadding, ' ');
    // The view stops at the original size, so the padding is readable but is not part of the JSON.
    const std::string_view indexed(text.data(), size);
    const Result<json::value> values = parse_json(indexed);
    ASSERT_TRUE(values && values->is_array()) << book.name;
    const std::optional<ArrayIndex> index = index_json_array(indexed, book.fields);
    ASSERT_TRUE(index) << book.name;
    // The loop uses one position for both sides, so unequal counts must stop the test before the
    // parsed array is indexed past its end.
    ASSERT_EQ(index->elements.size(), values->get_array().size()) << book.name;
    for (std::size_t i = 0; i < index->elements.size(); ++i) {
      // The vectors are compared whole, so the instant, the amount and, for the till, the
      // direction must all agree for the same record.
      EXPECT_EQ(book.of_value(ValueMembers(values->get_array()[i]), reporting),
                book.of_index(IndexedMembers(*index, indexed, i), reporting))
          << book.name << " #" << i;
    }
  }
}

}  // namespace
}  // namespace oak::testing
