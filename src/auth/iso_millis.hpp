// Reading the date texts of stored documents (requestedAt, timestamp) as
// milliseconds since the Unix epoch, always as UTC. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace oak {

// Reads the fields at their fixed places in "YYYY-MM-DDTHH:MM:SS"; the
// characters between them and everything after the seconds (fraction, zone)
// are ignored. Fields are not range-checked. None when the text is shorter
// than 19 bytes or a field is not a number.
std::optional<std::int64_t> parse_iso_millis(std::string_view text);

}  // namespace oak
