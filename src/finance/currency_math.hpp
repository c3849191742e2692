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

// `amount_key` of a finance record (stored_amount), converted from the
// record's own `currency` and `exchangeRateToUsd` (the members a reader of an
// index must name besides the amount). None, so the figure leaves the record
// out and counts it, when the member holds no amount (a text, null, ...) or
// no usable rate converts it.
template <MemberReader Record>
std::optional<double> record_amount_in(const Record& record, std::string_view amount_key,
                                       const ReportingCurrency& reporting) {
  const std::optional<double> amount = stored_amount(record, amount_key);
  if (!amount) return std::nullopt;
  return record_money_in(record, *amount, reporting);
}

// As record_amount_in, by magnitude: for money whose direction comes from
// its type rather than its sign.
template <MemberReader Record>
std::optional<double> record_magnitude_in(const Record& record, std::string_view amount_key,
                                          const ReportingCurrency& reporting) {
  const std::optional<double> amount = record_amount_in(record, amount_key, reporting);
  if (!amount) return std::nullopt;
  return std::fabs(*amount);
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
