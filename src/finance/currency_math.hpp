// Reading a finance record's amount in the organisation's reporting currency,
// converted with the record's own `currency` and `exchangeRateToUsd`. Pure;
// thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "money/conversion.hpp"

namespace oak {

// `amount_key` of a finance record (a number or a numeric text, else 0),
// converted from the record's own `currency` and `exchangeRateToUsd`.
double record_amount_in(const json::value& record, std::string_view amount_key, const ReportingCurrency& reporting);

// As record_amount_in, by magnitude: for money whose direction comes from
// its type rather than its sign.
double record_magnitude_in(const json::value& record, std::string_view amount_key,
                           const ReportingCurrency& reporting);

}  // namespace oak
