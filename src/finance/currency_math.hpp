// Converting a record's amount into the organisation's reporting currency
// through the installation's USD-based rate table (units of a currency per
// US dollar). Codes compare with their ASCII letters upper-cased; nothing is
// rounded. A code missing from the table converts at rate 1. Pure; thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "currencies/exchange_rates.hpp"
#include "json/json.hpp"

namespace oak {

// US dollars per one unit of `code`: 1 for "USD", 1 / rate when the table
// holds a rate above 0, else 1.
double usd_rate_of(const RateTable& table, std::string_view code);

// `amount` in `currency` (none counts as "USD") into `reporting`: unchanged
// when the codes are equal; else into US dollars (times `own_usd_rate` when
// given, else usd_rate_of the table) and then times the table's rate of the
// reporting currency when it is above 0 and that currency is not "USD".
double convert_to_reporting_currency(double amount, std::optional<std::string_view> currency,
                                     std::optional<double> own_usd_rate, std::string_view reporting,
                                     const RateTable& table);

// The reporting currency and the table a report converts with, read once.
struct ReportingCurrency {
  std::string code;
  RateTable rates;
};

// `amount_key` of a finance record (a number or a numeric text, else 0),
// converted from the record's own `currency` and `exchangeRateToUsd`.
double record_amount_in(const json::value& record, std::string_view amount_key, const ReportingCurrency& reporting);

// As record_amount_in, by magnitude: for money whose direction comes from
// its type rather than its sign.
double record_magnitude_in(const json::value& record, std::string_view amount_key,
                           const ReportingCurrency& reporting);

}  // namespace oak
