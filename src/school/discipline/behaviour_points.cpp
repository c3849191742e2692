/*
 * Turns an incident type or a JSON value into signed points and adds points without overflow; a
 * new incident draws on the first two steps, the balance in the statistics on the last two.
 */
#include "school/discipline/behaviour_points.hpp"

#include <array>
#include <limits>
#include <utility>

namespace oak {

std::optional<std::int64_t> default_points_of(std::string_view type) {
  static constexpr std::array<std::pair<std::string_view, std::int64_t>, 7> kDefaults = {{
      {"warning", -1},
      {"detention", -2},
      {"suspension", -5},
      {"expulsion", -20},
      {"behavior_points", -1},
      {"parent_meeting", 0},
      {"commendation", 5},
  }};
  for (const auto& [name, points] : kDefaults) {
    if (name == type) return points;
  }
  return std::nullopt;
}

std::optional<std::int64_t> points_value(const json::value* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_int64()) return value->get_int64();
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (value->is_uint64() && value->get_uint64() <= kLargest) {
    return static_cast<std::int64_t>(value->get_uint64());
  }
  return std::nullopt;
}

std::int64_t add_points_saturating(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // bound was crossed: the maximum plus 1 stays the maximum.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace oak
