#include "record_life/stored_counts.hpp"

#include <limits>

#include "json/json_members.hpp"

namespace oak {

std::string count_out_of_range_text(std::string_view field) {
  return std::string(field) + " is out of range: a count must be at most 9,007,199,254,740,991";
}

Status check_count_members(const json::object& document, std::initializer_list<std::string_view> keys) {
  // A number of any kind: one beyond the signed range, or written with a
  // fraction or an exponent (1e20), would otherwise be stored as the record's
  // default count. The bound is a double exactly, and every integer above it
  // reads as a double above it.
  for (std::string_view key : keys) {
    const std::optional<double> count = number_member(document, key);
    if (count && *count > static_cast<double>(kLargestCount)) return fail(count_out_of_range_text(key));
  }
  return {};
}

std::int64_t CountSum::clamped(__int128 sum) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  if (sum > kMost) return kMost;
  if (sum < kLeast) return kLeast;
  return static_cast<std::int64_t>(sum);
}

CountSum count_sum_of(const json::array& records, std::string_view key) {
  CountSum sum;
  for (const json::value& record : records) {
    if (const json::object* object = record.if_object()) sum.add(integer_member(*object, key).value_or(0));
  }
  return sum;
}

}  // namespace oak
