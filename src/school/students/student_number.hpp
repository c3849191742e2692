// Generated student numbers: "ST", two-digit year, four digits (1000 to
// 9999), one letter (I and O left out), different from every number the
// organisation has. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace oak {

inline constexpr int kStudentNumberAttempts = 500;
// Every number of one year: 9,000 four-digit parts times 24 letters.
inline constexpr int kStudentNumbersPerYear = 9000 * 24;

// The candidate of one attempt at time `now_ms`, for the two-digit year `yy`.
std::string student_number_candidate(std::int64_t now_ms, int attempt, int yy);

// The first number of the year `yy` that is not `taken`, in the fixed order
// ST<yy>1000A, ST<yy>1000B, ... ST<yy>9999Z; none when the year is full.
std::optional<std::string> first_free_student_number(const std::unordered_set<std::string>& taken, int yy);

// The first candidate of up to 500 attempts that is not `taken` (the clock is
// read anew for every attempt); when all are taken, the first free number of
// the year. None only when all 216,000 numbers of the year are taken.
std::optional<std::string> generate_student_number(const std::unordered_set<std::string>& taken, int yy,
                                                   const std::function<std::int64_t()>& clock);

}  // namespace oak
