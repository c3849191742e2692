// What a figure does with a record no usable rate converts
// (money/conversion.hpp), or whose amount is no amount (money/money_amount.hpp,
// stored_amount): it adds nothing for it, never taking it at par or as 0, and
// counts it, so the answer says how many records it left out (under
// kRecordsWithoutRateKey, present only when it left some out). Not
// thread-safe: one per figure being summed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kRecordsWithoutRateKey = "recordsWithoutRate";

// Adds `count` to `answer` under kRecordsWithoutRateKey when it is above 0.
inline void note_records_without_rate(json::object& answer, std::int64_t count) {
  if (count > 0) answer[kRecordsWithoutRateKey] = count;
}

class RecordsWithoutRate {
 public:
  // The converted amount, or 0 for a record none converts, which is counted.
  double amount(std::optional<double> converted) {
    if (converted) return *converted;
    ++count_;
    return 0.0;
  }
  // Counts a record none converts that the figure leaves out by itself.
  void leave_out() { ++count_; }
  std::int64_t count() const { return count_; }

 private:
  std::int64_t count_ = 0;
};

}  // namespace oak
