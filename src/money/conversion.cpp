/*
 * Converts amounts by way of US dollars, with one multiplication into dollars and one out of them.
 * convert_to_reporting_currency takes the first factor from record_usd_rate, which turns to the
 * table through usable_usd_rate when the record has no rate of its own. An empty optional travels
 * up through these calls to say that no conversion is possible.
 */
#include "money/conversion.hpp"

#include <cmath>

#include "platform/text.hpp"

namespace oak {
bool is_usable_rate(double rate) { return std::isfinite(rate) && rate >= 1.0 / kWidestRate && rate <= kWidestRate; }

std::optional<double> table_rate(const RateTable& table, std::string_view code) {
  auto found = table.find(ascii_upper(code));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::optional<double> usable_usd_rate(const RateTable& table, std::string_view code) {
  // Answered before the lookup, so a USD entry in the table has no effect here.
  if (ascii_upper(code) == "USD") return 1.0;
  const std::optional<double> rate = table_rate(table, code);
  if (!rate || !is_usable_rate(*rate)) return std::nullopt;
  return 1.0 / *rate;
}

std::optional<double> record_usd_rate(std::optional<std::string_view> currency, std::optional<double> own_usd_rate,
                                      const RateTable& table) {
  const std::string code = ascii_upper(currency.value_or("USD"));
  if (code == "USD") return 1.0;
  if (own_usd_rate) return is_usable_rate(*own_usd_rate) ? own_usd_rate : std::nullopt;
  return usable_usd_rate(table, code);
}

std::optional<double> convert_to_reporting_currency(double amount, std::optional<std::string_view> currency,
                                                    std::optional<double> own_usd_rate, std::string_view reporting,
                                                    const RateTable& table) {
  const std::string source = ascii_upper(currency.value_or("USD"));
  const std::string target = ascii_upper(reporting);
  if (source == target) return amount;
  const std::optional<double> into_dollars = record_usd_rate(source, own_usd_rate, table);
  // For a target other than USD, passing this test also guarantees that table_rate below holds a
  // value. With ZAR at 18.5 and EUR at 0.92, 185 ZAR becomes about 10 dollars, then about 9.2 EUR.
  if (!into_dollars || !usable_usd_rate(table, target)) return std::nullopt;
  if (source != "USD") amount *= *into_dollars;
  if (target != "USD") amount *= *table_rate(table, target);
  return amount;
}

}  // namespace oak
