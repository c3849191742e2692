// The discipline case file in "school_discipline": incidents, sanctions,
// parent meetings, behaviour points and commendations, each recorded against
// one student of the organisation with signed behaviour points. Every call
// works on the caller's organisation. Thread-safe; every write is one
// read-modify-write of the collection, then queued.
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

namespace oak {

// The filters of the discipline records list, read by the record reader (by
// keys from an object, by position from an array).
struct DisciplineFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> student_id;
  std::optional<std::string> record_type;
  std::optional<std::string> status;
};
inline constexpr auto kDisciplineFiltersShape = record_shape(
    "DisciplineFilters", field("orgId", &DisciplineFilters::org_id), field("studentId", &DisciplineFilters::student_id),
    field("recordType", &DisciplineFilters::record_type), field("status", &DisciplineFilters::status));

// Latest `incidentDate` first. Fails with "Cannot access another
// organization" or the store's text.
Result<json::array> list_discipline_records(const AppState& app, const Caller& caller,
                                            const std::optional<DisciplineFilters>& filters);

// {total, open, resolved, the seven types, pointsBalance}.
Result<json::object> discipline_stats(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id);

// The record kind the command rows bind. Create: "Invalid discipline
// payload", "studentId is required", "description is required", "Invalid
// incident type", "Invalid status", "Invalid severity", "Student not found".
// Update: "Invalid patch", "Discipline record not found" (before the patch is
// judged), the three "Invalid ..." texts, "Student not found". Delete:
// "Discipline record not found". Each may fail with the store's text.
extern const RecordKind kDisciplineKind;

}  // namespace oak
