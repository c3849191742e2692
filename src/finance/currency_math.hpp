// Reading a finance record's amount in the organisation's reporting currency,
// converted with the record's own `currency` and `exchangeRateToUsd`; none
// when no usable rate converts it (a figure then leaves it out and counts it:
// money/left_out.hpp). Pure; thread-safe.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "finance/finance_values.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"
#include "money/left_out.hpp"
#include "money/school_money.hpp"

namespace oak {

// `amount_key` of a finance record (a number or a numeric text, else 0),
// converted from the record's own `currency` and `exchangeRateToUsd` (the
// members a reader of an index must name besides the amount).
template <MemberReader Record>
std::optional<double> record_amount_in(const Record& record, std::string_view amount_key,
                                       const ReportingCurrency& reporting) {
  return record_money_in(record, number_or_numeric_text(record, amount_key).value_or(0.0), reporting);
}

// As record_amount_in, by magnitude: for money whose direction comes from
// its type rather than its sign.
template <MemberReader Record>
std::optional<double> record_magnitude_in(const Record& record, std::string_view amount_key,
                                          const ReportingCurrency& reporting) {
  return record_money_in(record, std::fabs(number_or_numeric_text(record, amount_key).value_or(0.0)), reporting);
}

// The same on values.
inline std::optional<double> record_amount_in(const json::value& record, std::string_view amount_key,
                               const ReportingCurrency& reporting) {
  return record_amount_in(ValueMembers(record), amount_key, reporting);
}
inline std::optional<double> record_magnitude_in(const json::value& record, std::string_view amount_key,
                                  const ReportingCurrency& reporting) {
  return record_magnitude_in(ValueMembers(record), amount_key, reporting);
}

}  // namespace oak
