// The behaviour points of discipline incidents: the points a new incident of
// each type receives when none are given, which stored values count as
// points, and the balance of many incidents. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// -1 warning, -2 detention, -5 suspension, -20 expulsion, -1 behavior_points,
// 0 parent_meeting, +5 commendation; none for any other text.
std::optional<std::int64_t> default_points_of(std::string_view type);

// The value as points: a JSON integer (written without fraction or exponent)
// that fits a signed 64-bit number; none for anything else.
std::optional<std::int64_t> points_value(const json::value* value);

// a + b, or the nearest bound of the signed 64-bit range when the sum
// leaves it.
std::int64_t add_points_saturating(std::int64_t a, std::int64_t b);

}  // namespace oak
