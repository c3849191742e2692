// Counts a record keeps (a book's copies, a room's beds, a route's seats):
// the largest one a command stores, and a sum of them that cannot wrap,
// whatever an older file or another device put in the records. Pure;
// thread-safe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// 2^53 - 1: the largest whole number every reader of the store, the pages
// included, holds exactly; far above what any school holds.
inline constexpr std::int64_t kLargestCount = 9'007'199'254'740'991;

// "<field> is out of range: a count must be at most 9,007,199,254,740,991".
std::string count_out_of_range_text(std::string_view field);

// Fails with count_out_of_range_text for the first of `keys` whose member is
// a JSON number above kLargestCount, however it is written (an integer, a
// fraction, an exponent), so no count the store cannot keep falls back to a
// default; any other value is left to the caller's own rules.
Status check_count_members(const json::object& document, std::initializer_list<std::string_view> keys);

// Adds counts of either sign in a range no number of records can leave, and
// answers within the signed 64-bit range.
class CountSum {
 public:
  void add(std::int64_t count) { sum_ += count; }
  std::int64_t value() const { return clamped(sum_); }
  // This sum less `other`, or 0 when that is not positive.
  std::int64_t excess_over(const CountSum& other) const { return sum_ > other.sum_ ? clamped(sum_ - other.sum_) : 0; }

 private:
  static std::int64_t clamped(__int128 sum);
  __int128 sum_ = 0;
};

// The sum of `key` over the records, a record without a whole number there
// counting 0 (a school's beds, a library's copies).
CountSum count_sum_of(const json::array& records, std::string_view key);

}  // namespace oak
