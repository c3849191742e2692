// How finance code reads the loosely typed members of stored documents beyond
// the common reader (json/json_members.hpp): in the reports a money value may
// also be a text holding a decimal number. Pure; thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "lists/filters.hpp"
#include "platform/decimal_text.hpp"

namespace oak {

// A JSON number (number_value), and also a text that reads wholly as a decimal number.
std::optional<double> number_or_numeric_text(const json::value* value);

// The same rule for the member `key`, through any member reader.
template <MemberReader Document>
std::optional<double> number_or_numeric_text(const Document& document, std::string_view key) {
  if (std::optional<double> number = document.number(key)) return number;
  if (std::optional<std::string_view> text = document.text(key)) return read_decimal_text(*text);
  return std::nullopt;
}

}  // namespace oak
