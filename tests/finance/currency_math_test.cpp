// Conversion into the reporting currency through the USD-based rate table.
#include <cmath>
#include <optional>

#include "finance/currency_math.hpp"
#include "finance/finance_fixture.hpp"

namespace oak::testing {
namespace {

const RateTable kDefaults{{"USD", 1.0}, {"EUR", 0.92}, {"GBP", 0.79}, {"ZAR", 18.5}};

TEST(CurrencyMath, AUsableRateConvertsTheLargestAmountBothWays) {
  for (double rate : {18.5, 0.92, 1.0, 1e-9, 1e9}) EXPECT_TRUE(is_usable_rate(rate)) << rate;
  for (double rate : {0.0, -1.0, 5e-324, 1e-300, 1e300, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(is_usable_rate(rate)) << rate;
  }
  EXPECT_DOUBLE_EQ(*usable_usd_rate(kDefaults, "eur"), 1.0 / 0.92);
  EXPECT_DOUBLE_EQ(*usable_usd_rate(kDefaults, "USD"), 1.0);
  EXPECT_FALSE(usable_usd_rate(kDefaults, ""));
  EXPECT_FALSE(usable_usd_rate({{"XYZ", 0.0}}, "XYZ"));
  EXPECT_FALSE(usable_usd_rate({{"XYZ", 5e-324}}, "xyz"));
}

TEST(CurrencyMath, ConvertsThroughUsdIntoTheReportingCurrency) {
  struct Case {
    double amount;
    std::optional<std::string_view> currency;
    std::optional<double> own_rate;
    std::string_view reporting;
    double want;
  };
  const Case cases[] = {
      {100, "EUR", std::nullopt, "GBP", 100 / 0.92 * 0.79},
      {100, "EUR", 1.1, "GBP", 100 * 1.1 * 0.79},
      {100, "eur", std::nullopt, "EUR", 100},
      {100, "XYZ", std::nullopt, "xyz", 100},  // the same code needs no rate
      {100, std::nullopt, std::nullopt, "ZAR", 1850},
      {100, std::nullopt, 3.0, "usd", 100},  // a dollar amount's own rate is not used
  };
  for (const Case& c : cases) {
    const std::optional<double> converted =
        convert_to_reporting_currency(c.amount, c.currency, c.own_rate, c.reporting, kDefaults);
    ASSERT_TRUE(converted) << c.currency.value_or("none") << " -> " << c.reporting;
    EXPECT_NEAR(*converted, c.want, 1e-9) << c.currency.value_or("none") << " -> " << c.reporting;
  }
  // No usable rate on either side: not converted at all, never at par.
  const Case refused[] = {
      {100, "EUR", 0.0, "GBP", 0},              // an own rate that converts nothing
      {100, "EUR", 5e-324, "GBP", 0},
      {100, "GBP", std::nullopt, "XYZ", 0},     // a reporting code without a rate
      {100, "XYZ", std::nullopt, "USD", 0},     // a code missing from the table
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(convert_to_reporting_currency(c.amount, c.currency, c.own_rate, c.reporting, kDefaults))
        << c.currency.value_or("none") << " -> " << c.reporting;
  }
}

// An amount is a JSON number: a text, even a numeric one, is no amount and
// the figure leaves the record out; a missing amount is 0.
TEST(CurrencyMath, RecordAmountsReadNumbersOnly) {
  const ReportingCurrency gbp{"GBP", kDefaults};
  EXPECT_NEAR(*record_amount_in(parse(R"({"total":250.5})"), "total", gbp), 250.5 * 0.79, 1e-9);
  for (const char* other : {R"({"total":"250.5"})", R"({"total":"lots"})", R"({"total":null})", R"({"total":1e300})"}) {
    EXPECT_FALSE(record_amount_in(parse(other), "total", gbp)) << other;
  }
  EXPECT_EQ(*record_amount_in(parse("{}"), "total", gbp), 0.0);
  EXPECT_NEAR(*record_magnitude_in(parse(R"({"amount":-50,"currency":"GBP"})"), "amount", gbp), 50, 1e-9);
  EXPECT_NEAR(*record_amount_in(parse(R"({"amount":10,"currency":7,"exchangeRateToUsd":"2"})"), "amount", gbp),
              10 * 0.79, 1e-9);
}

}  // namespace
}  // namespace oak::testing
