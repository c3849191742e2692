#include "analytics/reading_rules.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "lists/ascii_case.hpp"
#include "lists/iso_time.hpp"
#include "school/service/fee_balance.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

double parse_decimal_text(std::string_view text) {
  // from_chars takes no leading "+"; the ordinary notation does.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return 0;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

}  // namespace

std::int64_t document_activity_time(const json::object& document) {
  for (std::string_view key : {"completedAt", "createdAt", "date"}) {
    if (std::optional<std::string_view> text = text_member(document, key)) {
      if (auto millis = iso_string_to_millis(std::string_view(*text))) return *millis;
    }
  }
  return 0;
}

double number_field_value(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr) return 0;
  if (value->is_double()) return value->get_double();
  if (value->is_int64()) return static_cast<double>(value->get_int64());
  if (value->is_uint64()) return static_cast<double>(value->get_uint64());
  if (value->is_string()) return parse_decimal_text(std::string_view(value->get_string()));
  return 0;
}

bool field_contains_text(const json::object& document, std::string_view key, std::string_view word) {
  std::optional<std::string_view> text = text_member(document, key);
  if (!text) return false;
  return ascii_lowered(std::string_view(*text)).find(ascii_lowered(word)) != std::string::npos;
}

bool is_school_payment(const json::object& transaction) {
  const json::value* flag = transaction.if_contains("isSchoolPayment");
  if (flag != nullptr && flag->is_bool() && flag->get_bool()) return true;
  return field_contains_text(transaction, "paymentType", "tuition") ||
         field_contains_text(transaction, "paymentType", "school") ||
         field_contains_text(transaction, "paymentTypeId", "tuition") ||
         field_contains_text(transaction, "paymentTypeId", "uniform") ||
         field_contains_text(transaction, "paymentTypeId", "transport");
}

double signed_fee_amount(const json::object& transaction) {
  const double magnitude = std::fabs(number_field_value(transaction, "amount"));
  return takes_money_back(transaction) ? -magnitude : magnitude;
}

std::int64_t progress_percent(double value, double target) {
  double q = value / target;
  q = std::round(q * 100);
  if (std::isnan(q)) return 0;
  if (q < 0) return 0;
  if (q > 100) return 100;
  return static_cast<std::int64_t>(q);
}

std::string money_text(double amount) {
  if (std::isnan(amount)) return "NaN";
  if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
  // printf rounds from the exact binary value, ties to even.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return buffer;
}

std::string count_text(std::size_t count) { return std::to_string(count); }

bool status_is(const json::object& document, std::string_view word) {
  std::optional<std::string_view> status = text_member(document, "status");
  return status && *status == word;
}

}  // namespace oak
