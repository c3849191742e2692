// The current academic term: a term of the school's own calendar when that is
// usable, else the term of the settings' term structure for the calendar
// month. Pure functions without state; thread-safe; never fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

struct AcademicTerm {
  std::string id;
  std::string label;
  std::string short_label;
  std::int64_t start_ms = 0;  // 00:00:00.000 UTC of the first day
  std::int64_t end_ms = 0;    // 23:59:59.999 UTC of the last day
  bool operator==(const AcademicTerm&) const = default;
};

// The derived term of `structure` ("semesters", "trimesters", anything else
// meaning terms) containing `now` in its UTC calendar year.
AcademicTerm default_term_for_structure(std::string_view structure, std::int64_t now);

// The term of `settings` (a school settings document, or null) at `now`.
AcademicTerm current_academic_term(const json::object* settings, std::int64_t now);

// The terms of the school's own calendar, earliest start first; none when
// `settings` (or null) holds no usable calendar, so the term structure's
// derived terms stand.
std::vector<AcademicTerm> calendar_terms(const json::object* settings);

// {id, label, shortLabel, startMs, endMs, startDate, endDate}
json::object academic_term_json(const AcademicTerm& term);

}  // namespace oak
