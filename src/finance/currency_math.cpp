#include "finance/currency_math.hpp"

#include <cmath>

#include "finance/finance_values.hpp"

namespace oak {
namespace {

std::optional<double> positive_rate(const RateTable& table, const std::string& code) {
  auto found = table.find(code);
  if (found == table.end() || !(found->second > 0)) return std::nullopt;
  return found->second;
}

double convert_member(const json::value& record, double amount, const ReportingCurrency& reporting) {
  return convert_to_reporting_currency(amount, text_member(record, "currency"),
                                       number_value(member_of(record, "exchangeRateToUsd")), reporting.code,
                                       reporting.rates);
}

}  // namespace

double usd_rate_of(const RateTable& table, std::string_view code) {
  const std::string upper = ascii_upper(code);
  if (upper == "USD") return 1.0;
  std::optional<double> rate = positive_rate(table, upper);
  return rate ? 1.0 / *rate : 1.0;
}

double convert_to_reporting_currency(double amount, std::optional<std::string_view> currency,
                                     std::optional<double> own_usd_rate, std::string_view reporting,
                                     const RateTable& table) {
  const std::string source = ascii_upper(currency.value_or("USD"));
  const std::string target = ascii_upper(reporting);
  if (source == target) return amount;
  if (source != "USD") amount *= own_usd_rate ? *own_usd_rate : usd_rate_of(table, source);
  if (target != "USD") {
    if (std::optional<double> rate = positive_rate(table, target)) amount *= *rate;
  }
  return amount;
}

double record_amount_in(const json::value& record, std::string_view amount_key, const ReportingCurrency& reporting) {
  return convert_member(record, number_or_numeric_text(member_of(record, amount_key)).value_or(0.0), reporting);
}

double record_magnitude_in(const json::value& record, std::string_view amount_key,
                           const ReportingCurrency& reporting) {
  return convert_member(record, std::fabs(number_or_numeric_text(member_of(record, amount_key)).value_or(0.0)),
                        reporting);
}

}  // namespace oak
