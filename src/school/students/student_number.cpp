#include "school/students/student_number.hpp"

namespace oak {
namespace {

constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr unsigned kLetterCount = sizeof(kLetters) - 1;

std::string student_number(int yy, unsigned digits, char letter) {
  std::string number = "ST";
  number.push_back(static_cast<char>('0' + (yy / 10) % 10));
  number.push_back(static_cast<char>('0' + yy % 10));
  number += std::to_string(digits);
  number.push_back(letter);
  return number;
}

}  // namespace

std::string student_number_candidate(std::int64_t now_ms, int attempt, int yy) {
  // The mixing is defined on two's-complement 64-bit values that wrap; unsigned
  // arithmetic gives exactly that without signed overflow.
  const std::uint64_t t = static_cast<std::uint64_t>(now_ms < 0 ? 0 : now_ms);
  const std::uint64_t x = (t + static_cast<std::uint64_t>(attempt) * 7919u) * 1103515245u + 12345u;
  const bool negative = static_cast<std::int64_t>(x) < 0;
  const std::uint64_t v = negative ? 0 - x : x;
  return student_number(yy, static_cast<unsigned>(v % 9000 + 1000), kLetters[v % kLetterCount]);
}

std::optional<std::string> first_free_student_number(const std::unordered_set<std::string>& taken, int yy) {
  for (unsigned digits = 1000; digits <= 9999; ++digits) {
    for (unsigned letter = 0; letter < kLetterCount; ++letter) {
      std::string number = student_number(yy, digits, kLetters[letter]);
      if (!taken.contains(number)) return number;
    }
  }
  return std::nullopt;
}

std::optional<std::string> generate_student_number(const std::unordered_set<std::string>& taken, int yy,
                                                   const std::function<std::int64_t()>& clock) {
  for (int attempt = 0; attempt < kStudentNumberAttempts; ++attempt) {
    std::string candidate = student_number_candidate(clock(), attempt, yy);
    if (!taken.contains(candidate)) return candidate;
  }
  // The mixing's multiplier shares the factor 45 with 9,000, so the candidates
  // reach only a few hundred numbers a year; the rest of the year is found in
  // order.
  return first_free_student_number(taken, yy);
}

}  // namespace oak
