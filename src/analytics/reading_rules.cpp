/*
 * Holds the shared rules that turn a stored document's members into times, numbers, money and
 * yes-or-no answers, and the helpers that turn results into percentages and texts. The money rules
 * build on number_field_value, and the word tests on field_contains_text, so a change to either
 * reaches the rules above it. The document rules are templates, instantiated near the end for the
 * two member readers.
 */
#include "analytics/reading_rules.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "lists/iso_time.hpp"
#include "platform/text.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "json/json_members.hpp"
#include "money/school_money.hpp"

namespace oak {
namespace {

double parse_decimal_text(std::string_view text) {
  // from_chars takes no leading "+"; the ordinary notation does.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-3" would lose its plus sign and be read as -3.
    if (!text.empty() && text.front() == '-') return 0;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12.50" gives 12.5, but "12 kg", " 7" and an empty text give
  // 0. So does "1e999", which is out of range.
  if (error != std::errc() || stop != end) return 0;
  return value;
}

}  // namespace

template <MemberReader Document>
std::int64_t document_activity_time(const Document& document) {
  for (std::string_view key : kActivityTimeFields) {
    if (std::optional<std::string_view> text = document.text(key)) {
      // A text that cannot be read as a time does not end the search; the next key is tried.
      if (auto millis = iso_string_to_millis(*text)) return *millis;
    }
  }
  return 0;
}

template <MemberReader Document>
double number_field_value(const Document& document, std::string_view key) {
  if (std::optional<double> number = document.number(key)) return *number;
  if (std::optional<std::string_view> text = document.text(key)) return parse_decimal_text(*text);
  return 0;
}

template <MemberReader Document>
std::optional<double> money_field_value(const Document& document, std::string_view key, const ReportingCurrency& in) {
  return record_money_in(document, number_field_value(document, key), in);
}

template <MemberReader Document>
bool field_contains_text(const Document& document, std::string_view key, std::string_view word) {
  std::optional<std::string_view> text = document.text(key);
  if (!text) return false;
  // Matches inside longer words too, so "school" is found in "Preschool". An empty word matches
  // whenever the field is a text.
  return ascii_lowered(*text).find(ascii_lowered(word)) != std::string::npos;
}

template <MemberReader Document>
bool is_school_payment(const Document& transaction) {
  // Only a set flag decides by itself; otherwise the payment type texts are searched.
  if (transaction.flag("isSchoolPayment")) return true;
  return field_contains_text(transaction, "paymentType", "tuition") ||
         field_contains_text(transaction, "paymentType", "school") ||
         field_contains_text(transaction, "paymentTypeId", "tuition") ||
         field_contains_text(transaction, "paymentTypeId", "uniform") ||
         field_contains_text(transaction, "paymentTypeId", "transport");
}

template <MemberReader Document>
double signed_fee_amount(const Document& transaction) {
  // The stored sign is dropped first, so a refund of 50 gives -50 whether it was stored as 50 or
  // -50.
  const double magnitude = std::fabs(number_field_value(transaction, "amount"));
  return takes_money_back(transaction) ? -magnitude : magnitude;
}

template <MemberReader Document>
bool status_is(const Document& document, std::string_view word) {
  std::optional<std::string_view> status = document.text("status");
  // A missing status equals no word, not even an empty one.
  return status && *status == word;
}

#define OAK_READING_RULES_FOR(Reader)                                                              \
  template std::int64_t document_activity_time(const Reader&);                                     \
  template double number_field_value(const Reader&, std::string_view);                            \
  template std::optional<double> money_field_value(const Reader&, std::string_view, const ReportingCurrency&); \
  template bool field_contains_text(const Reader&, std::string_view, std::string_view);           \
  template bool is_school_payment(const Reader&);                                                  \
  template double signed_fee_amount(const Reader&);                                                \
  template bool status_is(const Reader&, std::string_view);
OAK_READING_RULES_FOR(ValueMembers)
OAK_READING_RULES_FOR(IndexedMembers)
#undef OAK_READING_RULES_FOR

std::int64_t progress_percent(double value, double target) {
  double q = value / target;
  // 1 of 3 gives 33. A zero target gives infinity for a positive value, held at 100, and
  // not-a-number for 0 / 0, which becomes 0. These tests come before the cast, which is undefined
  // for values an integer cannot hold.
  q = std::round(q * 100);
  if (std::isnan(q)) return 0;
  if (q < 0) return 0;
  if (q > 100) return 100;
  return static_cast<std::int64_t>(q);
}

std::string money_text(double amount) {
  // Handled before printf, whose spelling of these values can differ between platforms.
  if (std::isnan(amount)) return "NaN";
  if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
  // printf rounds from the exact binary value, ties to even.
  char buffer[400];
  // The largest double has 309 digits before the point, so sign, decimals and end mark still fit
  // in 400. An amount of 0.125 is an exact tie and gives "0.12".
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return buffer;
}

std::string count_text(std::size_t count) { return std::to_string(count); }

}  // namespace oak
