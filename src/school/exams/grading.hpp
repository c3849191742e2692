// The grade text of a score against an exam's maximum, by the school's
// grading settings (the `gradingSystem` and `gradingScale` of its first stored
// "school_settings" document), falling back to the fixed scales: the letter
// scale, "gpa_4", "gpa_5" and "percentage". Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// The grade by `settings` (none: the letter scale). "N/A" when max_score is
// zero or below. Pure.
std::string grade_for_percentage_of(const json::object* settings, double score, double max_score);

// The same with the organisation's stored settings read once. Fails with
// the store's text when they cannot be read: a grade is never worked out
// from the fixed scales standing in for the school's own.
Result<std::string> grade_for_score(const AppState& app, std::string_view org_id, double score, double max_score);

}  // namespace oak
