#include "finance/finance_values.hpp"

#include "lists/orderings.hpp"

namespace oak {

const json::value* member_of(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  return object != nullptr ? object->if_contains(key) : nullptr;
}

std::optional<std::string_view> text_member(const json::value& document, std::string_view key) {
  const json::value* value = member_of(document, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string_view(value->get_string());
}

std::optional<double> json_number(const json::value* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->to_number<double>();
}

std::optional<double> number_or_numeric_text(const json::value* value) {
  if (auto number = json_number(value)) return number;
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return read_decimal_text(value->get_string());
}

bool text_equals(const json::value& document, std::string_view key, std::string_view expected) {
  std::optional<std::string_view> text = text_member(document, key);
  return text && *text == expected;
}

}  // namespace oak
