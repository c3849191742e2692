// Money figures over records kept in several currencies: each record is
// converted with its own rate (else the table's) before it is added, in
// every figure set, over values and through the commands' reads.
#include <string>

#include "analytics/analytics_test_support.hpp"
#include "analytics/figure_sets.hpp"
#include "analytics/reports_page_data.hpp"
#include "core/clock.hpp"
#include "payroll/payroll_fixture.hpp"

namespace oak::testing {
namespace {

// A record of `amount` with `members` (its currency members, or none).
std::string record(std::string_view head, std::string_view amount_key, double amount, std::string_view members) {
  // `head` is pasted in as bare JSON members and a comma always follows it, so it must not be
  // empty, while `members` may be. std::to_string writes six decimals, so 9.2 becomes 9.200000 and
  // a smaller fraction would be lost.
  std::string text = "{" + std::string(head) + ",\"" + std::string(amount_key) + "\":" + std::to_string(amount);
  if (!members.empty()) text += "," + std::string(members);
  return text + "}";
}

// A list of a single record makes each figure equal that record's converted amount, with no other
// record to hide a wrong rate.
json::array one(std::string_view head, std::string_view amount_key, double amount, std::string_view members) {
  return array_of("[" + record(head, amount_key, amount, members) + "]");
}

// The finance, marketing and point-of-sale figures are texts with two decimals, which is why they
// are compared within 0.005, while the overview and report numbers are held to 1e-9.
double money(const json::value& text) { return std::stod(std::string(text.as_string())); }

TEST(FigureCurrencies, EveryMoneyFigureConvertsEachRecordWithItsOwnRateFirst) {
  // Rand at the default rates (18.5 per dollar; EUR 0.92).
  const ReportingCurrency rand{"ZAR", rate_table_of(json::array())};
  // A record's own rate is dollars per unit, the table's is units per dollar. So 10 EUR at 1.1 is
  // 11 dollars, or 203.5 rand, while 9.2 EUR at the table's 0.92 is 10 dollars, or 185 rand. If
  // the "zar" record's own rate were applied, 100 would become 925.
  const struct {
    const char* members;
    double amount;
    double in_rand;
  } cases[] = {
      {R"("currency":"ZAR")", 100, 100},                                   // the figures' own currency
      {R"("currency":"zar","exchangeRateToUsd":0.5)", 100, 100},           // case-blind; the own rate is not needed
      {"", 10, 185},                                                       // no currency: US dollars
      {R"("currency":"USD")", 10, 185},                                    //
      {R"("currency":"EUR","exchangeRateToUsd":1.1)", 10, 203.5},          // its own rate over the table's
      {R"("currency":"EUR")", 9.2, 185},                                   // only the table's rate
      {R"("currency":"JPY","exchangeRateToUsd":0.01)", 1000, 185},         // its own rate alone
  };
  const json::array none;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    // The paid invoice feeds the invoice revenue and the sent one the pending payments, so both
    // sums are checked from one list without mixing.
    const json::array invoices = array_of("[" + record(R"("status":"paid")", "total", c.amount, c.members) + "," +
                                          record(R"("status":"sent")", "total", c.amount, c.members) + "]");
    const json::array orders = one(R"("status":"completed","createdAt":"2025-06-05T10:00:00Z")", "total", c.amount,
                                   c.members);
    // The category makes the same expense count as advertising spend in the marketing figures, and
    // the approved status makes it count in the finance ones.
    const json::array expenses = one(R"("status":"approved","category":"Advertising")", "amount", c.amount, c.members);
    const json::array payments = one(R"("status":"completed")", "amount", c.amount, c.members);

    const json::object finance = finance_figures(invoices, expenses, orders, rand);
    EXPECT_NEAR(money(finance.at("revenue").at("invoiceRevenue")), c.in_rand, 0.005);
    EXPECT_NEAR(money(finance.at("revenue").at("posRevenue")), c.in_rand, 0.005);
    // Profit is invoice revenue plus order revenue less expenses. All three are the same amount
    // here, so the result is that amount again, and one unconverted part would shift it.
    EXPECT_NEAR(money(finance.at("revenue").at("profit")), c.in_rand, 0.005);
    EXPECT_NEAR(money(finance.at("expenses").at("pendingPayments")), c.in_rand, 0.005);

    const json::object overview = overview_figures(invoices, expenses, payments, orders, none, rand);
    for (const char* key : {"income", "expenses", "revenue", "posRevenue"}) {
      EXPECT_NEAR(overview.at(key).as_double(), c.in_rand, 1e-9) << key;
    }
    EXPECT_NEAR(money(marketing_figures(none, none, expenses, rand).at("campaign").at("adSpend")), c.in_rand, 0.005);
    const json::object pos = inventory_and_pos_figures(none, orders, utc("2025-06-15T12:00:00"), rand);
    EXPECT_NEAR(money(pos.at("pos").at("revenue")), c.in_rand, 0.005);

    // A refund is used so that the sign is checked along with the rate: 10 dollars refunded must
    // show as -185 rand. The date lies ten days before the report's instant, within its "30d"
    // period.
    const json::array transactions =
        one(R"("paymentTypeId":"tuition-fees","type":"refund","createdAt":"2025-06-05T10:00:00Z")", "amount",
            c.amount, c.members);
    // The collections are given by position and the cashier transactions come last, after seven
    // empty ones.
    const ReportsCollections records{none, none, none, none, none, none, none, transactions};
    const json::object reports = reports_page_data(records, "30d", utc("2025-06-15T12:00:00"), AcademicTerm{}, rand);
    EXPECT_NEAR(reports.at("summary").at("feesCollected").as_double(), -c.in_rand, 1e-9);
    EXPECT_NEAR(reports.at("feeMix").at(0).at("amount").as_double(), -c.in_rand, 1e-9);
  }
}

// A record no usable rate converts is never taken at par: every figure
// leaves it out and says how many records it left out.
TEST(FigureCurrencies, ARecordWithoutAUsableRateIsLeftOutAndCounted) {
  const ReportingCurrency rand{"ZAR", rate_table_of(json::array())};
  const json::array none;
  // JPY has neither its own rate nor one in the default table. The two EUR records do have a table
  // rate, yet an own rate that is given but unusable, zero or the smallest positive double, does
  // not fall back on it.
  for (const char* members : {R"("currency":"JPY")", R"("currency":"EUR","exchangeRateToUsd":0)",
                              R"("currency":"EUR","exchangeRateToUsd":5e-324)"}) {
    SCOPED_TRACE(members);
    const json::array invoices = array_of("[" + record(R"("status":"paid")", "total", 10, members) + "," +
                                          record(R"("status":"sent")", "total", 10, members) + "]");
    const json::array orders = one(R"("status":"completed","createdAt":"2025-06-05T10:00:00Z")", "total", 10, members);
    const json::array expenses = one(R"("status":"approved","category":"Advertising")", "amount", 10, members);
    const json::array payments = one(R"("status":"completed")", "amount", 10, members);

    const json::object finance = finance_figures(invoices, expenses, orders, rand);
    EXPECT_EQ(money(finance.at("revenue").at("totalRevenue")), 0);
    // The four are both invoices, the expense and the order, since the finance figures sum sent
    // invoices as well as paid ones.
    EXPECT_EQ(finance.at("recordsWithoutRate"), 4);
    const json::object overview = overview_figures(invoices, expenses, payments, orders, none, rand);
    EXPECT_EQ(overview.at("sales").as_double(), 0);
    // Also four, but from other records: the paid invoice, the expense, the payment and the order.
    // The sent invoice enters no overview sum and is therefore not counted as left out.
    EXPECT_EQ(overview.at("recordsWithoutRate"), 4);
    EXPECT_EQ(marketing_figures(none, none, expenses, rand).at("recordsWithoutRate"), 1);
    const json::object pos = inventory_and_pos_figures(none, orders, utc("2025-06-15T12:00:00"), rand);
    // A left-out order disappears from the number of orders too, not just from the revenue.
    EXPECT_EQ(pos.at("pos").at("totalOrders"), "0");
    EXPECT_EQ(pos.at("recordsWithoutRate"), 1);
    const json::array transactions = one(R"("paymentTypeId":"tuition-fees","type":"sale",)"
                                         R"("createdAt":"2025-06-05T10:00:00Z")",
                                         "amount", 10, members);
    const ReportsCollections records{none, none, none, none, none, none, none, transactions};
    const json::object reports = reports_page_data(records, "30d", utc("2025-06-15T12:00:00"), AcademicTerm{}, rand);
    EXPECT_EQ(reports.at("summary").at("feesCollected").as_double(), 0);
    // The reports page carries the count inside its summary, unlike the other figure sets, which
    // have it at the top level.
    EXPECT_EQ(reports.at("summary").at("recordsWithoutRate"), 1);
    // A fee type whose sole record is left out gets no entry at all, rather than one of zero.
    EXPECT_TRUE(reports.at("feeMix").as_array().empty());
  }
  // Nothing left out: the answers keep their form.
  EXPECT_FALSE(finance_figures(none, none, none, rand).contains("recordsWithoutRate"));
}

using FigureCurrencyCommands = PayrollTest;

// Through the commands, which read the records' indexes: the figures follow
// the school's reporting currency, else its default currency.
TEST_F(FigureCurrencyCommands, FiguresAreInTheSchoolsReportingCurrency) {
  const std::string org = R"("orgId":")" + company_ + R"(")";
  // In rand the three invoices are 100, 10 dollars as 185, and 10 EUR at 1.1 as 203.5, together
  // 488.50. In dollars they are 100 / 18.5 = 5.405, 10 and 11, which rounds to 26.41.
  put_collection("invoices", "[" + record(org + R"(,"status":"paid")", "total", 100, R"("currency":"ZAR")") + "," +
                                 record(org + R"(,"status":"paid")", "total", 10, "") + "," +
                                 record(org + R"(,"status":"paid")", "total", 10,
                                        R"("currency":"EUR","exchangeRateToUsd":1.1)") + "]");
  // The transactions are stamped with the current time so that they fall in the period the command
  // reports on. The rand record's own rate differs from the table's: 370 at 0.05 is 18.5 dollars,
  // giving 38.5 with the other 20, where the table would give 40. In rand it needs no rate, so the
  // fees are 370 + 370 = 740.
  put_collection("cashier_transactions",
                 "[" + record(org + R"(,"paymentTypeId":"tuition-fees","type":"sale","createdAt":")" + now_iso_string() + "\"",
                              "amount", 370, R"("currency":"ZAR","exchangeRateToUsd":0.05)") + "," +
                     record(org + R"(,"paymentTypeId":"tuition-fees","type":"sale","createdAt":")" + now_iso_string() + "\"",
                            "amount", 20, R"("currency":"USD","exchangeRateToUsd":1)") + "]");
  // The second case sets both currencies to show that the reporting currency wins over the default
  // one.
  const struct {
    const char* settings;
    const char* invoice_revenue;
    double fees;
  } cases[] = {
      {R"("defaultCurrency":"ZAR")", "488.50", 740},
      {R"("defaultCurrency":"ZAR","reportingCurrency":"USD")", "26.41", 38.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // Only the settings are replaced between the rounds. The same stored records must then answer
    // in the new currency.
    put_collection("finance_settings", "[{" + org + "," + c.settings + "}]");
    EXPECT_EQ(data("analytics_get_finance_analytics_cmd").at("revenue").at("invoiceRevenue"), c.invoice_revenue);
    EXPECT_NEAR(data("analytics_get_reports_page_data_cmd").at("summary").at("feesCollected").as_double(), c.fees,
                1e-9);
  }
}

}  // namespace
}  // namespace oak::testing
