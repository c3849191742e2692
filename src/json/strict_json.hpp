// Reading of the identity files, which are refused whole when an object holds
// the same key twice: the general reader with duplicate keys refused.
// Thread-safe: pure functions.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// The parsed value; fails with the parser's message or "duplicate field `k`".
Result<json::value> parse_json_without_duplicate_keys(std::string_view text);

}  // namespace oak
