// How finance code reads the loosely typed members of stored documents beyond
// the common reader (json/json_members.hpp): in the reports a money value may
// also be a text holding a decimal number. Pure; thread-safe.
#pragma once

#include <optional>

#include "json/json.hpp"
#include "json/json_members.hpp"
#include "lists/filters.hpp"

namespace oak {

// A JSON number (number_value), and also a text that reads wholly as a decimal number.
std::optional<double> number_or_numeric_text(const json::value* value);

}  // namespace oak
