// Reads JSON text into a document. Thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "base/result.hpp"

namespace oak {

// The parsed value, or the parser's message.
Result<json::value> parse_json(std::string_view text);

}  // namespace oak
