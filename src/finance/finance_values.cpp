/*
 * Tries a JSON number first, then parses a string as decimal text; other values give nothing.
 */
#include "finance/finance_values.hpp"

#include "platform/decimal_text.hpp"

namespace oak {

std::optional<double> number_or_numeric_text(const json::value* value) {
  if (auto number = number_value(value)) return number;
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return read_decimal_text(value->get_string());
}

}  // namespace oak
