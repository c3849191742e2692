// The organisation's applications for a place in "school_admissions": the
// applicant, the guardian, the school they come from and the programme
// applied for, with a generated application number and a status that moves
// by the status rule. Every call works on the caller's organisation.
// Thread-safe; every write is one read-modify-write of the collection, then
// queued.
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

// The filters of the admissions list, read by the record reader (by keys from
// an object, by position from an array).
struct AdmissionsFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
inline constexpr auto kAdmissionsFiltersShape = record_shape(
    "AdmissionsFilters", field("orgId", &AdmissionsFilters::org_id), field("status", &AdmissionsFilters::status),
    field("educationLevel", &AdmissionsFilters::education_level));

// Newest first. Fails with "Cannot access another organization" or the store's text.
Result<json::array> list_admissions(const AppState& app, const Caller& caller,
                                    const std::optional<AdmissionsFilters>& filters);

// {total, pending, interview, accepted, waitlisted, enrolled, rejected}.
Result<json::object> admissions_stats(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id);

// The record kind the command rows bind. Create (a new "pending"
// application): "Invalid application payload", "firstName is required",
// "lastName is required". Update: "Invalid patch", "Application not found", a
// refusal of the status rule (an accepted or rejected status records
// `decidedAt` and `decision`). Delete: "Application not found". Each may fail
// with the store's text; nothing is written then.
extern const RecordKind kAdmissionKind;

}  // namespace oak
