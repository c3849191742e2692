#include "store_util/stored_counts.hpp"

#include <limits>

namespace oak {

std::string count_out_of_range_text(std::string_view field) {
  return std::string(field) + " is out of range: a count must be at most 9,007,199,254,740,991";
}

namespace {

// Any kind of JSON number: an integer beyond the signed range, or one written
// with a fraction or an exponent (1e20), would otherwise be stored as a
// record's default count.
bool above_largest_count(const json::value& value) {
  if (value.is_int64()) return value.get_int64() > kLargestCount;
  if (value.is_uint64()) return value.get_uint64() > static_cast<std::uint64_t>(kLargestCount);
  return value.is_double() && value.get_double() > static_cast<double>(kLargestCount);
}

}  // namespace

Status check_count_members(const json::object& document, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    const json::value* count = document.if_contains(key);
    if (count != nullptr && above_largest_count(*count)) return fail(count_out_of_range_text(key));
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

}  // namespace oak
