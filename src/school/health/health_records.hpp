// The students' health and clinic records in "school_health": clinic visits,
// immunisations, chronic conditions, medication and emergencies, each kept
// against one student of the organisation with a copy of the student's names
// and number. Every call works on the caller's organisation. Thread-safe;
// every write is one read-modify-write of the collection, then queued.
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

// The filters of the health records list, read by the record reader (by keys
// from an object, by position from an array).
struct HealthFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> student_id;
  std::optional<std::string> record_type;
};
inline constexpr auto kHealthFiltersShape =
    record_shape("HealthFilters", field("orgId", &HealthFilters::org_id),
                 field("studentId", &HealthFilters::student_id), field("recordType", &HealthFilters::record_type));

// Newest `recordDate` first. Fails with "Cannot access another organization"
// or the store's text.
Result<json::array> list_health_records(const AppState& app, const Caller& caller,
                                        const std::optional<HealthFilters>& filters);

// {total, clinic_visit, immunization, chronic_condition, medication, emergency}.
Result<json::object> health_stats(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id);

// The record kind the command rows bind. Create: "Invalid health payload",
// "studentId is required", "title is required", "Student not found".
// Update: "Invalid patch", "Health record not found" (before the patch is
// judged), "Invalid health record type", "Student not found". Delete:
// "Health record not found". Each may fail with the store's text.
extern const RecordKind kHealthKind;

}  // namespace oak
