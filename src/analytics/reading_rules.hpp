// How every analytics figure reads a stored document: its activity time, a
// field as a number or as money in the figures' currency, a case-blind word
// test, whether a cash-office transaction is a school payment, and a
// figure's progress toward a target. Also the two texts the figure sets
// write (counts and money). Pure; thread-safe; nothing here fails: an
// unreadable field has its fallback.
//
// Each document rule runs on any member reader (json/member_readers.hpp):
// on a value, or on a read's index that names the members the rule reads
// (the `k...Fields` lists beside it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"
#include "money/left_out.hpp"

namespace oak {

// `completedAt`, else `createdAt`, else `date`, the first text whose first 19
// characters read as a UTC date-time; 0 when none does.
template <MemberReader Document>
std::int64_t document_activity_time(const Document& document);
inline constexpr std::string_view kActivityTimeFields[] = {"completedAt", "createdAt", "date"};

// A JSON number as a double; a text that spells a decimal number as a whole
// (sign, exponent, inf and nan allowed; no blanks); 0 for anything else.
template <MemberReader Document>
double number_field_value(const Document& document, std::string_view key);

// number_field_value of `key` in the figures' currency `in`: converted from
// the document's own `currency` (none: "USD") at its own `exchangeRateToUsd`
// when it has one, by the one rule of money/school_money.hpp, so amounts of
// different currencies are never added as they stand; none when no usable
// rate converts it (a figure leaves it out and counts it: money/left_out.hpp).
template <MemberReader Document>
std::optional<double> money_field_value(const Document& document, std::string_view key, const ReportingCurrency& in);
inline constexpr std::string_view kRecordCurrencyFields[] = {"currency", "exchangeRateToUsd"};
// What a sum of money by status reads of an invoice or an order, of an
// expense, and of a payment (all statuses alike).
inline constexpr std::string_view kStatusTotalFields[] = {"status", "total", "currency", "exchangeRateToUsd"};
inline constexpr std::string_view kStatusAmountFields[] = {"status", "amount", "currency", "exchangeRateToUsd"};
inline constexpr std::string_view kAmountFields[] = {"amount", "currency", "exchangeRateToUsd"};

// Whether the text field holds `word`, ASCII letters compared without case.
template <MemberReader Document>
bool field_contains_text(const Document& document, std::string_view key, std::string_view word);

// A cash-office transaction marked as a school payment, or whose payment type
// names tuition or school fees, uniforms or transport.
template <MemberReader Document>
bool is_school_payment(const Document& transaction);
inline constexpr std::string_view kSchoolPaymentFields[] = {"isSchoolPayment", "paymentType", "paymentTypeId"};

// The transaction's amount as fee money: its size, negative for a refund or a
// withdrawal (the school core's sign rule).
template <MemberReader Document>
double signed_fee_amount(const Document& transaction);
inline constexpr std::string_view kSignedFeeAmountFields[] = {"amount", "type"};

// Whether the document's `status` is the text `word`, byte for byte.
template <MemberReader Document>
bool status_is(const Document& document, std::string_view word);

// The same rules on a value.
inline std::int64_t document_activity_time(const json::object& document) {
  return document_activity_time(ValueMembers(document));
}
inline double number_field_value(const json::object& document, std::string_view key) {
  return number_field_value(ValueMembers(document), key);
}
inline std::optional<double> money_field_value(const json::object& document, std::string_view key,
                                               const ReportingCurrency& in) {
  return money_field_value(ValueMembers(document), key, in);
}
inline bool field_contains_text(const json::object& document, std::string_view key, std::string_view word) {
  return field_contains_text(ValueMembers(document), key, word);
}
inline bool is_school_payment(const json::object& transaction) { return is_school_payment(ValueMembers(transaction)); }
inline double signed_fee_amount(const json::object& transaction) { return signed_fee_amount(ValueMembers(transaction)); }
inline bool status_is(const json::object& document, std::string_view word) {
  return status_is(ValueMembers(document), word);
}

// value / target * 100, rounded half away from zero, held within 0..100; 0
// when that is not a number.
std::int64_t progress_percent(double value, double target);

// Two decimals of the nearest decimal value, ties to even; "inf", "-inf" and
// "NaN" for the values that have no digits.
std::string money_text(double amount);
std::string count_text(std::size_t count);

}  // namespace oak
