// How finance code reads the loosely typed members of stored documents: a
// money value may be any JSON number, and in the reports also a text holding
// a decimal number; a missing or mistyped member is never an error, it simply
// counts as absent. Pure; thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The member of `document` under `key`, or null when the document is not an
// object or has no such member.
const json::value* member_of(const json::value& document, std::string_view key);

// The member when it is a JSON text.
std::optional<std::string_view> text_member(const json::value& document, std::string_view key);

// A JSON number of any kind (unsigned, signed, double) as a double.
std::optional<double> json_number(const json::value* value);

// As json_number, and also a text that reads wholly as a decimal number.
std::optional<double> number_or_numeric_text(const json::value* value);

// The member is exactly the JSON text `expected`.
bool text_equals(const json::value& document, std::string_view key, std::string_view expected);

}  // namespace oak
