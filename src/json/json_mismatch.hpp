// The reader's wording for a value of the wrong kind, shared by the command
// arguments and every record reader: "invalid type: integer `5`, expected a
// string", "invalid value: integer `-1`, expected u64". Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// How a value that was not expected is named: "null", "integer `5`",
// "string \"abc\"", "map" and so on.
std::string describe_json_value(const json::value& value);

std::string invalid_type_text(const json::value& found, std::string_view expected);
std::string invalid_value_text(const json::value& found, std::string_view expected);

}  // namespace oak
