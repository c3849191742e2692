// Reading a date-time text at fixed positions: YYYY-MM-DDTHH:MM:SS (at least
// 19 bytes). Separators, fractions and zone designators are not examined; the
// time is taken as UTC as written, and out-of-range months and days roll over
// (month 13 is January of the next year). Thread-safe: a pure function.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oak {

// Milliseconds since 1970-01-01T00:00:00 UTC, or nothing when the text is
// shorter than 19 bytes or a field is not a (signed) decimal integer.
std::optional<std::int64_t> iso_string_to_millis(std::string_view text);

}  // namespace oak
