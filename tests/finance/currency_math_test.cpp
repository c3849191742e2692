// Conversion into the reporting currency through the USD-based rate table.
#include <optional>

#include "finance/currency_math.hpp"
#include "finance/finance_fixture.hpp"

namespace oak::testing {
namespace {

const RateTable kDefaults{{"USD", 1.0}, {"EUR", 0.92}, {"GBP", 0.79}, {"ZAR", 18.5}};

TEST(CurrencyMath, UsdRateOfIsTheInverseOfAPositiveTableRate) {
  EXPECT_DOUBLE_EQ(usd_rate_of(kDefaults, "eur"), 1.0 / 0.92);
  EXPECT_DOUBLE_EQ(usd_rate_of(kDefaults, "USD"), 1.0);
  EXPECT_DOUBLE_EQ(usd_rate_of(kDefaults, ""), 1.0);
  EXPECT_DOUBLE_EQ(usd_rate_of({{"XYZ", 0.0}}, "XYZ"), 1.0);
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
      {100, "EUR", 0.0, "GBP", 0.0},
      {100, "eur", std::nullopt, "EUR", 100},
      {100, std::nullopt, std::nullopt, "ZAR", 1850},
      {100, std::nullopt, 3.0, "usd", 100},        // a dollar amount's own rate is not used
      {100, "GBP", std::nullopt, "XYZ", 100 / 0.79},  // a reporting code without a rate stays in dollars
      {100, "XYZ", std::nullopt, "USD", 100},       // a code missing from the table converts at rate 1
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(convert_to_reporting_currency(c.amount, c.currency, c.own_rate, c.reporting, kDefaults), c.want, 1e-9)
        << c.currency.value_or("none") << " -> " << c.reporting;
  }
}

TEST(CurrencyMath, RecordAmountsReadNumbersAndNumericTexts) {
  const ReportingCurrency gbp{"GBP", kDefaults};
  EXPECT_NEAR(record_amount_in(parse(R"({"total":"250.5"})"), "total", gbp), 250.5 * 0.79, 1e-9);
  EXPECT_EQ(record_amount_in(parse(R"({"total":"lots"})"), "total", gbp), 0.0);
  EXPECT_NEAR(record_magnitude_in(parse(R"({"amount":-50,"currency":"GBP"})"), "amount", gbp), 50, 1e-9);
  EXPECT_NEAR(record_amount_in(parse(R"({"amount":10,"currency":7,"exchangeRateToUsd":"2"})"), "amount", gbp),
              10 * 0.79, 1e-9);
}

}  // namespace
}  // namespace oak::testing
