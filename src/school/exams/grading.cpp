/*
 * Turns a score and its maximum into a percentage, and the percentage into the text of a grade.
 * The stored settings are read first, then the school's own bands are tried, and the fixed
 * thresholds of the grading system answer only when no band holds the percentage. The score checks
 * stand apart from that path and read no settings.
 */
#include "school/exams/grading.hpp"

#include <cmath>
#include <cstdio>

#include "school/settings/school_settings.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// Bands are matched with a small tolerance so a percentage that lands a hair
// below a band's edge through division still falls inside it.
constexpr double kBandTolerance = 0.0001;

// printf rounds the exact binary value to nearest, a true half to even.
std::string with_decimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::optional<std::string> grade_from_scale(const json::array& scale, std::string_view system, double pct) {
  for (const json::value& entry : scale) {
    const json::object* band = entry.if_object();
    // The first match in stored order wins: if bands 70 to 80 and 80 to 90 both hold 80, the one
    // listed first names the grade. A band without min starts at 0, one without max ends at 100.
    if (!(pct + kBandTolerance >= number_member(entry, "min").value_or(0) &&
          pct <= number_member(entry, "max").value_or(100) + kBandTolerance)) {
      continue;
    }
    std::string text = band != nullptr ? text_member_or(*band, "grade", "?") : "?";
    const json::value* points = band != nullptr ? band->if_contains("points") : nullptr;
    // A band graded B with points 3 reads "B (3.0)" under a gpa system, plain "B" under others.
    if (std::optional<double> number = number_value(points); system.starts_with("gpa") && number) {
      text += " (" + with_decimals(*number, 1) + ")";
    }
    return text;
  }
  // Bands may leave gaps: 49.5 lies in neither 0 to 49 nor 50 to 100, so the caller goes on to the
  // fixed scales.
  return std::nullopt;
}

std::string letter_grade(double pct) {
  if (pct >= 80) return "A";
  if (pct >= 70) return "B";
  if (pct >= 60) return "C";
  if (pct >= 50) return "D";
  return "F";
}

// The points of the first threshold the percentage reaches; 0 below all.
double points_of(double pct, std::initializer_list<std::pair<double, double>> thresholds) {
  // Thresholds must be listed highest first, as the first one reached ends the search.
  for (const auto& [at_least, points] : thresholds) {
    if (pct >= at_least) return points;
  }
  return 0;
}

std::string fallback_grade(std::string_view system, double pct) {
  // 65 percent gives "2.0" here and "3.0" under gpa_5.
  if (system == "gpa_4") return with_decimals(points_of(pct, {{80, 4}, {70, 3}, {60, 2}, {50, 1}}), 1);
  if (system == "gpa_5") return with_decimals(points_of(pct, {{80, 5}, {70, 4}, {60, 3}, {50, 2}, {40, 1}}), 1);
  if (system == "percentage") return with_decimals(pct, 0) + "%";
  return letter_grade(pct);
}

double percentage_of(double score, double max_score) { return score / max_score * 100; }

}  // namespace

bool is_score_within_maximum(double score, double max_score) {
  constexpr double kRounding = 1e-9;  // of the maximum: a score typed as its maximum passes
  if (score < 0) return false;
  return max_score <= 0 || score <= max_score * (1 + kRounding);
}

bool has_finite_percentage(double score, double max_score) {
  // Even a finite score can overflow: 1e308 out of 0.01 divides to infinity.
  return std::isfinite(score) && (max_score <= 0 || std::isfinite(percentage_of(score, max_score)));
}

std::string grade_for_percentage_of(const json::object* settings, double score, double max_score) {
  // Must come before the division below, which a maximum of 0 would break.
  if (max_score <= 0) return "N/A";
  const double pct = percentage_of(score, max_score);
  if (settings == nullptr) return letter_grade(pct);
  const std::string system = text_member_or(*settings, "gradingSystem", "letter");
  const json::value* scale = settings->if_contains("gradingScale");
  if (scale != nullptr && scale->is_array() && !scale->get_array().empty()) {
    if (auto grade = grade_from_scale(scale->get_array(), system, pct)) return *grade;
  }
  return fallback_grade(system, pct);
}

Result<std::string> grade_for_score(const AppState& app, std::string_view org_id, double score, double max_score) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  return grade_for_percentage_of(settings ? &*settings : nullptr, score, max_score);
}

}  // namespace oak
