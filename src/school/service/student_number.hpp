// Generated student numbers: "ST", two-digit year, four digits, one letter
// (I and O left out), different from every number the organisation has.
// Pure; thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace oak {

inline constexpr int kStudentNumberAttempts = 500;

// The candidate of one attempt at time `now_ms`, for the two-digit year `yy`.
std::string student_number_candidate(std::int64_t now_ms, int attempt, int yy);

// The first candidate of up to 500 attempts that is not `taken`; the clock is
// read anew for every attempt. None when all are taken.
std::optional<std::string> generate_student_number(const std::unordered_set<std::string>& taken, int yy,
                                                   const std::function<std::int64_t()>& clock);

}  // namespace oak
