// The summary, the monthly trends and the daily cash summary over one small
// school: two currencies, a refund, undated records and a point-of-sale order.
#include <fstream>

#include "core/clock.hpp"
#include "store/collection_text.hpp"
#include "store/stored_forms.hpp"
#include "finance/finance_command_fixture.hpp"

namespace oak::testing {
namespace {

// Runs the report commands over one seeded school and checks their figures by hand-worked sums.
// SetUp dates most records on the first of the current month, so they fall in the default period
// whenever the tests run. The summary first sweeps: till transactions and point-of-sale orders are
// mirrored into `payments`, payroll into `expenses`, and only then are the totals taken. The tests
// therefore look at both the reply and the stored collections, and repeat the command to show that
// a second sweep adds nothing. Each test may replace a collection before its next command.
class FinanceReports : public FinanceCommandTest {
 protected:
  void SetUp() override {
    FinanceCommandTest::SetUp();
    // The first seven characters are the year and month, as in "2024-03", ready to have a day
    // appended.
    month_ = now_iso_string().substr(0, 7);
    const std::string day1 = month_ + "-01T10:00:00.000Z";
    const std::string org = R"("orgId":")" + company_ + R"(")";
    // At 18.5 rand to the dollar t2 is worth 20, and its lower-case "zar" must still find the
    // rate. t4 has no date, so it is counted as a transaction but adds no revenue. t5 belongs to
    // another school and must not show up anywhere.
    put_collection("cashier_transactions", std::string("[") +
        R"({"_id":"t1",)" + org + R"(,"type":"sale","amount":100,"createdAt":")" + day1 + R"("},)" +
        R"({"_id":"t2",)" + org + R"(,"type":"sale","amount":370,"currency":"zar","createdAt":")" + day1 + R"("},)" +
        R"({"_id":"t3",)" + org + R"(,"type":"refund","amount":-50,"createdAt":")" + day1 + R"("},)" +
        R"({"_id":"t4",)" + org + R"(,"type":"sale","amount":999},)" +
        R"({"_id":"t5","orgId":"other","type":"sale","amount":5,"createdAt":")" + day1 + R"("}])");
    put_collection("pos_orders", std::string("[") + R"({"_id":"p1",)" + org +
                                     R"(,"status":"completed","total":30,"completedAt":")" + day1 + R"("}])");
    // i2 is paid but undated, so its 5000 would stand out at once in any revenue figure. i3 dates
    // from 2020, yet its 8 is still owed: receivables and the overdue count are not limited to the
    // period.
    put_collection("invoices", std::string("[") + R"({"_id":"i1",)" + org + R"(,"status":"paid","total":200,"createdAt":")" +
                                   day1 + R"("},)" + R"({"_id":"i2",)" + org +
                                   R"(,"status":"paid","total":5000},{"_id":"i3",)" + org +
                                   R"(,"status":"overdue","total":8,"createdAt":"2020-01-01T00:00:00Z"}])");
    // Only the approved 40 is an expense of the period; the pending 11 shows up in the pending
    // count alone.
    put_collection("expenses", std::string("[") + R"({"_id":"e1",)" + org + R"(,"status":"approved","amount":40,"date":")" + day1 +
                                   R"("},)" + R"({"_id":"e2",)" + org + R"(,"status":"pending","amount":11}])");
  }
  std::string month_;
};

TEST_F(FinanceReports, TheSummaryCountsEachDatedRecordOnceInTheReportingCurrency) {
  // The arguments come by position here, start second and end third. Day 28 exists in every month,
  // so the range is valid whenever the test runs.
  json::value summary = data("finance_get_financial_summary_cmd",
                             R"({"input":[null,")" + month_ + R"(-01",")" + month_ + R"(-28"]})");
  EXPECT_NEAR(summary.at("cashierRevenue").to_number<double>(), 100 + 20 - 50, 1e-9);
  // The till's 70 enters once, although the sweep has also written those transactions into
  // `payments`.
  EXPECT_NEAR(summary.at("totalRevenue").to_number<double>(), 200 + 30 + 70, 1e-9);
  // Converted figures may be off by a rounding error, so they are checked with a tolerance above
  // and removed here. What remains is compared as a whole, so an unexpected member fails too.
  summary.as_object().erase("cashierRevenue");
  summary.as_object().erase("totalRevenue");
  summary.as_object().erase("netIncome");
  EXPECT_EQ(summary, parse(R"({"invoiceRevenue":200.0,"posRevenue":30.0,"cashierTransactions":4,"posOrders":1,
    "totalExpenses":40.0,"accountsReceivable":8.0,"accountsPayable":0.0,"overdueInvoices":1,"pendingExpenses":1,
    "reportingCurrency":"USD","period":{"start":")" + month_ + R"(-01T00:00:00.000Z","end":")" + month_ +
                           R"(-28T23:59:59.000Z"}})"));
  // The sweep mirrored the school's till and point of sale, a refund as money out.
  json::array payments = collection("payments");
  // One order and t1 to t4, the undated one included; t5 stays out as another school's.
  ASSERT_EQ(payments.size(), 5u);
  EXPECT_EQ(payments[3].at("amount"), -50.0);  // after the order, t1 and t2

  put_collection("finance_settings", R"([{"orgId":")" + company_ + R"(","reportingCurrency":"ZAR"}])");
  json::value in_rand = data("finance_get_financial_summary_cmd",
                             R"({"input":{"startDate":")" + month_ + R"(-01","endDate":")" + month_ + R"(-28"}})");
  // The same 70 dollars in rand, 1295: 1850 for t1, 370 for t2 as stored, less 925 for the refund.
  EXPECT_NEAR(in_rand.at("cashierRevenue").to_number<double>(), 70 * 18.5, 1e-6);
  EXPECT_EQ(in_rand.at("reportingCurrency"), "ZAR");
}

TEST_F(FinanceReports, TheSummaryAddsUpWhatItsSweepsJustMirrored) {
  // The payroll record has no date of its own; its 60 can only count because the sweep gives the
  // expense it writes a date.
  put_collection("payroll_records", R"([{"_id":"r1","orgId":")" + company_ + R"(","gross":60}])");
  // Of the payments, only this pending 9 is money still owed; the mirrors from the till and the
  // order add nothing to accounts payable.
  put_collection("payments", R"([{"_id":"x","orgId":")" + company_ + R"(","status":"pending","amount":9}])");
  // The first run writes the mirrors, the second finds them all in place.
  for (int run = 0; run < 2; ++run) {
    json::value summary = data("finance_get_financial_summary_cmd");
    EXPECT_NEAR(summary.at("totalExpenses").to_number<double>(), 40 + 60, 1e-9) << run;
    EXPECT_NEAR(summary.at("accountsPayable").to_number<double>(), 9, 1e-9) << run;
  }
  // e1, e2 and one payroll expense: a second run that mirrored again would leave four.
  EXPECT_EQ(collection("expenses").size(), 3u);
  EXPECT_EQ(collection("payments").size(), 6u);
}

// The sweeps write from the old text: another school's expense keeps its
// stored bytes, and the payroll expense the sweep dated counts this month in
// the same summary.
TEST_F(FinanceReports, TheSummaryCountsWhatItsSweepDatedAndKeepsOtherSchoolsBytes) {
  // Parsing and writing this again could turn 1.50 into 1.5 and the escape into a plain letter, so
  // equal bytes show that the text was copied and not rebuilt.
  const std::string foreign = R"({"_id":"f1","orgId":"elsewhere","status":"pending","amount":1.50,"note":"caf\u00e9"})";
  const std::string file_name = local_collection_file_name("expenses");
  // The epoch date counts as undated, so without the sweep's new date the 5 of e9 would be missing
  // from the total.
  const std::string plaintext = "[" + foreign + R"(,{"_id":"e9","orgId":")" + company_ +
                                R"(","sourceType":"payroll","status":"approved","amount":5,"date":"1970-01-01T00:00:00Z"}])";
  // The sealed text is written straight to the file to fix its exact bytes. The temporary stream
  // closes at the end of this statement, before the command reads the file.
  std::ofstream(app_.db_dir() / file_name, std::ios::binary | std::ios::trunc) << sealed_envelope(plaintext, file_name);
  put_collection("payroll_records", R"([{"_id":"r1","orgId":")" + company_ + R"(","gross":60}])");

  json::value summary = data("finance_get_financial_summary_cmd");
  EXPECT_NEAR(summary.at("totalExpenses").to_number<double>(), 5 + 60, 1e-9);
  // The only pending expense belongs to the other school.
  EXPECT_EQ(summary.at("pendingExpenses"), 0);
  auto read = read_collection_text(app_.db_dir(), "expenses");
  ASSERT_TRUE(read);
  ASSERT_EQ((*read)->size(), 3u);
  EXPECT_EQ((*read)->document_text(0), foreign);
  // A repeat finds e9 dated and r1 mirrored, so nothing may change in the answer.
  EXPECT_EQ(data("finance_get_financial_summary_cmd"), summary);
}

TEST_F(FinanceReports, TrendsPlaceEachRecordInItsMonthOnly) {
  json::value trends = data("finance_get_finance_monthly_trends_cmd", R"({"input":{"months":2}})");
  ASSERT_EQ(trends.as_array().size(), 2u);
  const json::object& last = trends.as_array()[1].as_object();
  EXPECT_EQ(last.at("month").as_string().size(), 6u);
  // The invoice's 200, the order's 30 and the till's 70, as in the summary; the undated 5000
  // belongs to no month.
  EXPECT_NEAR(last.at("revenue").to_number<double>(), 300, 1e-9);
  EXPECT_EQ(last.at("expenses"), 40.0);
  // The month's label is taken from the answer itself, so this pins the zero figures and the set
  // of members, not the label.
  EXPECT_EQ(trends.as_array()[0], parse(R"({"month":)" + to_compact_json(trends.as_array()[0].at("month")) +
                                        R"(,"revenue":0.0,"expenses":0.0})"));
  // Zero months is raised to 1 and 100 is cut to 24, while a missing count means 6.
  EXPECT_EQ(data("finance_get_finance_monthly_trends_cmd", R"({"input":[null,0]})").as_array().size(), 1u);
  EXPECT_EQ(data("finance_get_finance_monthly_trends_cmd", R"({"input":{"months":100}})").as_array().size(), 24u);
  EXPECT_EQ(data("finance_get_finance_monthly_trends_cmd").as_array().size(), 6u);
  // A fraction, a negative count and an array too short to hold the second position are refused
  // rather than adjusted.
  for (const char* bad : {R"({"input":{"months":2.5}})", R"({"input":{"months":-1}})", R"({"input":[null]})"}) {
    EXPECT_NE(rejection("finance_get_finance_monthly_trends_cmd", bad), "") << bad;
  }
}

TEST_F(FinanceReports, TheDailyCashCountsMagnitudesSoARefundLowersTheBalance) {
  json::value day = data("finance_get_daily_cash_summary_cmd", R"({"date":")" + month_ + R"(-01"})");
  EXPECT_EQ(day.at("date"), json::value(month_ + "-01T00:00:00.000Z"));
  // t1 gives 100 and t2 gives 370 / 18.5 = 20. The refund is stored as -50 but reported as 50, and
  // the balance subtracts it: 120 - 50 = 70.
  EXPECT_NEAR(day.at("sales").to_number<double>(), 120, 1e-9);
  EXPECT_EQ(day.at("refunds"), 50.0);
  EXPECT_NEAR(day.at("closingBalance").to_number<double>(), 70, 1e-9);
  // The undated t4 is left out of a day's cash, though the filtered list further down keeps it.
  EXPECT_EQ(day.at("transactions").as_array().size(), 3u);
  json::value other_day = data("finance_get_daily_cash_summary_cmd", R"({"date":"2001-01-01T12:00:00Z"})");
  EXPECT_EQ(other_day.at("closingBalance"), 0.0);
  EXPECT_TRUE(other_day.at("transactions").as_array().empty());
}

TEST_F(FinanceReports, TheCashierListsReadFiltersByKeyOrPosition) {
  EXPECT_EQ(data("finance_get_cashier_transactions_cmd").as_array().size(), 4u);
  // The limit is the fifth position, so four empty places come before it.
  json::value newest = data("finance_get_cashier_transactions_filtered_cmd", R"({"filters":[null,null,null,null,1]})");
  ASSERT_EQ(newest.as_array().size(), 1u);
  // A limit of 0 means no rows, not no limit.
  EXPECT_TRUE(data("finance_get_cashier_transactions_filtered_cmd", R"({"filters":{"limit":0}})").as_array().empty());
  EXPECT_EQ(data("finance_get_cashier_transactions_filtered_cmd",
                 R"({"filters":{"startDate":")" + month_ + R"(-01","endDate":")" + month_ + R"(-01"}})")
                .as_array()
                .size(),
            4u);  // the undated transaction is listed too
  // The limit must be written as an integer: 2.0 is refused although its value is whole, and an
  // array that stops before the fifth position is refused as well.
  for (const char* bad : {R"({"filters":{"limit":-1}})", R"({"filters":{"limit":2.0}})",
                          R"({"filters":[null,null,null,null]})", R"({"filters":{"limit":"5"}})"}) {
    EXPECT_NE(rejection("finance_get_cashier_transactions_filtered_cmd", bad), "") << bad;
  }
  EXPECT_EQ(error("finance_get_cashier_transactions_cmd", R"({"orgId":"other"})"),
            "Cannot access another organization");
}

TEST_F(FinanceReports, AnUnreadableCollectionFailsTheReportsNotZeroesThem) {
  corrupt("invoices");
  EXPECT_NE(error("finance_get_financial_summary_cmd"), "");
  EXPECT_NE(error("finance_get_finance_monthly_trends_cmd"), "");
  // With the invoices readable again, the errors below can only come from the settings.
  put_collection("invoices", "[]");
  // Settings that cannot be read are never answered as the defaults.
  corrupt("finance_settings");
  // The store's own error text is the expected answer, so the commands must pass it on unchanged.
  const std::string unreadable = load_collection(app_.db_dir(), "finance_settings").error();
  EXPECT_EQ(error("finance_get_finance_settings_cmd"), unreadable);
  EXPECT_EQ(error("finance_get_financial_summary_cmd"), unreadable);
}

}  // namespace
}  // namespace oak::testing
