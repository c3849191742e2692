// Converting an amount between currencies through the USD-based rate table
// (units of a currency per US dollar). Codes compare with their ASCII letters
// upper-cased; nothing is rounded. A code missing from the table converts at
// rate 1. Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "money/exchange_rates.hpp"

namespace oak {

// US dollars per one unit of `code`: 1 for "USD", 1 / rate when the table
// holds a rate above 0, else 1.
double usd_rate_of(const RateTable& table, std::string_view code);

// US dollars per one unit of `code` when the table holds a usable rate for
// it (above 0 and finite; "USD" always), else none.
std::optional<double> usable_usd_rate(const RateTable& table, std::string_view code);

// `amount` in `currency` (none counts as "USD") into `reporting`: unchanged
// when the codes are equal; else into US dollars (times `own_usd_rate` when
// given, else usd_rate_of the table) and then times the table's rate of the
// reporting currency when it is above 0 and that currency is not "USD".
double convert_to_reporting_currency(double amount, std::optional<std::string_view> currency,
                                     std::optional<double> own_usd_rate, std::string_view reporting,
                                     const RateTable& table);

// The currency a figure is given in and the table it converts with, read once.
struct ReportingCurrency {
  std::string code;
  RateTable rates;
};

}  // namespace oak
