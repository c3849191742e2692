/*
 * Derives number candidates from the time, the attempt and the year, and tries them until one is
 * free.
 */
#include "school/service/student_number.hpp"

namespace oak {
namespace {
constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
}

std::string student_number_candidate(std::int64_t now_ms, int attempt, int yy) {
  // The mixing is defined on two's-complement 64-bit values that wrap; unsigned
  // arithmetic gives exactly that without signed overflow.
  const std::uint64_t t = static_cast<std::uint64_t>(now_ms < 0 ? 0 : now_ms);
  // With now_ms 0, attempt 0 and yy 25, x and v are 12345, the digits are 3345 + 1000 = 4345, the
  // letter is index 9, K, and the number is ST254345K.
  const std::uint64_t x = (t + static_cast<std::uint64_t>(attempt) * 7919u) * 1103515245u + 12345u;
  const bool negative = static_cast<std::int64_t>(x) < 0;
  // Unsigned negation gives the magnitude even for the smallest 64-bit value, where negating the
  // signed one would overflow.
  const std::uint64_t v = negative ? 0 - x : x;
  const unsigned digits = static_cast<unsigned>(v % 9000 + 1000);
  // 24 is the count of letters in kLetters, so the two must change together.
  const char letter = kLetters[v % 24];
  std::string number = "ST";
  number.push_back(static_cast<char>('0' + (yy / 10) % 10));
  number.push_back(static_cast<char>('0' + yy % 10));
  number += std::to_string(digits);
  number.push_back(letter);
  return number;
}

std::optional<std::string> generate_student_number(const std::unordered_set<std::string>& taken, int yy,
                                                   const std::function<std::int64_t()>& clock) {
  for (int attempt = 0; attempt < kStudentNumberAttempts; ++attempt) {
    std::string candidate = student_number_candidate(clock(), attempt, yy);
    if (!taken.contains(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace oak
