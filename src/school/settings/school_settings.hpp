// An organisation's school settings: institution details, offered education
// levels, academic calendar, campuses, grading scale and term structure. One
// document per organisation in "school_settings". Thread-safe; every call
// reads the store anew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "store/collection_names.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/term_refiling.hpp"

namespace oak {

// The member of the school settings that keeps the classes deleted, each as
// it stood with its fee history and `retiredAt`: what their former pupils
// were charged stays. Only the program writes it.
inline constexpr std::string_view kRetiredClassesKey = "retiredClasses";

// The stored settings with their defaults and normalised levels, or a default
// document when the organisation has none; never writes. Fails only with the
// store's read text.
Result<json::object> load_school_settings(const AppState& app, std::string_view org_id);

// The organisation's first stored settings document as it stands (none of
// the defaults above), or none when it never saved one. Fails with the
// store's read text: defaults never stand in for a file that cannot be read.
Result<std::optional<json::object>> stored_school_settings(const AppState& app, std::string_view org_id);

// When each pupil of the school entered, by its `_id` (the start of its
// enrolment history, else its enrollmentDate or creation). Fails with the
// store's read text.
Result<PupilStartDays> pupil_start_days(const AppState& app, std::string_view org_id);

// The school's academic term at `now`, by its settings. Fails with the
// store's read text.
Result<AcademicTerm> school_term_at(const AppState& app, std::string_view org_id, std::int64_t now);

// The level texts of `value` in their order, each once; all three when none.
std::vector<std::string> normalize_enabled_levels(const json::value* value);

// The stored form of one input entry, or none when it is unusable.
std::optional<json::object> calendar_entry_from_input(const json::value& input);
std::optional<json::object> campus_from_input(const json::value& input);
std::optional<json::object> grade_band_from_input(const json::value& input);

// The whole new document built from the page's input (without `_id` and
// `createdAt`, which the save takes over from the stored document).
json::object settings_document_from_input(const json::object& input, std::string_view org_id);

// Replaces the organisation's settings with the document built from `input`,
// keeping the program's own members: the term history (with every term begun
// by now under the settings as they stood or as saved) and the deleted
// classes. Fails with "Invalid settings payload", "Calendar date does not
// exist: <date>" (nothing stored) or the store's text.
Result<json::object> save_school_settings(const AppState& app, std::string_view org_id, const json::value& input);

// Adds `klass` (a class being deleted, as stored) to the settings' deleted
// classes, stamped `retiredAt` now. Fails with the store's text.
Status keep_retired_class(const AppState& app, std::string_view org_id, const json::object& klass);

}  // namespace oak
