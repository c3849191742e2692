// The graduation list (its records: school/students/graduation_record.hpp),
// read and counted. Every function works on the caller's organisation.
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "record_life/record_life.hpp"
#include "school/students/graduation_record.hpp"

namespace oak {

// The filters of the graduation list, read by the record reader (by keys from
// an object, by position from an array).
struct StatusLevelFilters {
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
using GraduationFilters = StatusLevelFilters;
inline constexpr auto kGraduationFiltersShape =
    record_shape("GraduationFilters", field("status", &StatusLevelFilters::status),
                 field("educationLevel", &StatusLevelFilters::education_level));

// The records by the student's last name, filtered by status and level.
Result<json::array> list_graduation(const AppState& app, const Caller& caller,
                                    const std::optional<GraduationFilters>& filters);

// {total, eligible, pending_clearance, cleared, graduated, deferred, certificates}.
Result<json::object> graduation_stats(const AppState& app, const Caller& caller);

}  // namespace oak
