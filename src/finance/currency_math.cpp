/*
 * Turns a finance record's amount into the reporting currency, with both readers going through
 * convert_member, which passes on the currency and rate stored on that same record.
 */
#include "finance/currency_math.hpp"

#include <cmath>

#include "finance/finance_values.hpp"

namespace oak {
namespace {

double convert_member(const json::value& record, double amount, const ReportingCurrency& reporting) {
  return convert_to_reporting_currency(amount, text_member(record, "currency"),
                                       number_value(member_of(record, "exchangeRateToUsd")), reporting.code,
                                       reporting.rates);
}

}  // namespace

double record_amount_in(const json::value& record, std::string_view amount_key, const ReportingCurrency& reporting) {
  return convert_member(record, number_or_numeric_text(member_of(record, amount_key)).value_or(0.0), reporting);
}

// The sign is dropped before the conversion, so stored amounts of -50 and 50 give the same figure.
double record_magnitude_in(const json::value& record, std::string_view amount_key,
                           const ReportingCurrency& reporting) {
  return convert_member(record, std::fabs(number_or_numeric_text(member_of(record, amount_key)).value_or(0.0)),
                        reporting);
}

}  // namespace oak
