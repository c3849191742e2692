// The weekly class timetable ("school_timetable"): one slot per class, day
// and period, refused when it clashes with a stored slot. Each takes the
// caller the access check gave. Thread-safe.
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
#include "store/collection_names.hpp"

namespace oak {

// Timetable slots: a create or update that clashes with a stored slot fails
// with the clash messages joined by "; " and writes nothing; a patched period
// must be an integer from 1 to 12 as on create.
extern const RecordKind kSlotKind;


struct TimetableFilters {
  std::optional<std::string> class_id;
  std::optional<std::string> day;
};
inline constexpr auto kTimetableFiltersShape = record_shape(
    "TimetableFilters", field("classId", &TimetableFilters::class_id), field("day", &TimetableFilters::day));

// Filtered by exact class id and day texts, by day text then period.
Result<json::array> list_timetable(const AppState& app, const Caller& caller,
                                   const std::optional<TimetableFilters>& filters);

// {slots, classesScheduled, teachersScheduled, conflicts}. Fails with the
// store's text when the file exists but cannot be read.
Result<json::object> timetable_stats(const AppState& app, const Caller& caller);

}  // namespace oak
