// The figures of the attendance register: one day's counts (optionally of
// one class) and the counts and attendance rate of the current academic
// term. Both only read. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// {total, present, absent, late, excused} of the records of the day `date`
// (and `class_id`), as the register's list filters them. Fails when `date` is
// not a day alone, and with the store's text.
Result<json::object> attendance_day_stats(const AppState& app, const Caller& caller, std::string_view date,
                                          std::optional<std::string_view> class_id);

// The day counts of the records dated within the current term (both ends
// inclusive, compared as text; a date that names no day by the stored-date
// rule of lists/iso_time.hpp is left out), then attendanceRate (present as a whole
// percentage of total, halves away from zero; 0 without records) and term.
Result<json::object> attendance_term_stats(const AppState& app, const Caller& caller,
                                           std::optional<std::string_view> class_id, std::int64_t now_ms);

// The same at the current time.
Result<json::object> attendance_term_stats_now(const AppState& app, const Caller& caller,
                                               std::optional<std::string_view> class_id);

}  // namespace oak
