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

// The least maxScore an exam takes, so that a score's percentage of it is a
// usable number; every real exam's maximum is far above it.
inline constexpr double kLeastMaxScore = 0.01;
inline constexpr std::string_view kMaxScoreTooSmallText = "maxScore must be at least 0.01";
inline constexpr std::string_view kMaxScoreNotANumberText = "maxScore must be a number";
inline constexpr std::string_view kScoreOutOfRangeText = "score is out of range";
inline constexpr std::string_view kScoreNotWithinMaximumText = "score must be between 0 and the exam's maxScore";

// Whether a score lies between 0 and a maximum that grades (above 0), the
// maximum itself included within a rounding's tolerance. A maximum of 0 or
// below (old data) bounds only from below: its grade is "N/A". Pure.
bool is_score_within_maximum(double score, double max_score);

// Whether a result may be stored: a finite score whose percentage of
// max_score (score / max_score × 100) is finite too; a max_score of zero or
// below takes no percentage (its grade is "N/A"). Pure.
bool has_finite_percentage(double score, double max_score);

// The grade by `settings` (none: the letter scale). "N/A" when max_score is
// zero or below. Pure.
std::string grade_for_percentage_of(const json::object* settings, double score, double max_score);

// The same with the organisation's stored settings read once. Fails with
// the store's text when they cannot be read: a grade is never worked out
// from the fixed scales standing in for the school's own.
Result<std::string> grade_for_score(const AppState& app, std::string_view org_id, double score, double max_score);

}  // namespace oak
