#include "money/conversion.hpp"

#include <cmath>

#include "platform/text.hpp"

namespace oak {
namespace {

std::optional<double> positive_rate(const RateTable& table, const std::string& code) {
  auto found = table.find(code);
  if (found == table.end() || !(found->second > 0)) return std::nullopt;
  return found->second;
}

}  // namespace

double usd_rate_of(const RateTable& table, std::string_view code) {
  const std::string upper = ascii_upper(code);
  if (upper == "USD") return 1.0;
  std::optional<double> rate = positive_rate(table, upper);
  return rate ? 1.0 / *rate : 1.0;
}

std::optional<double> usable_usd_rate(const RateTable& table, std::string_view code) {
  const std::string upper = ascii_upper(code);
  if (upper == "USD") return 1.0;
  std::optional<double> rate = positive_rate(table, upper);
  if (!rate || !std::isfinite(*rate) || !std::isfinite(1.0 / *rate)) return std::nullopt;
  return 1.0 / *rate;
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

}  // namespace oak
