// The current academic term: a term of the school's own calendar when that is
// usable, else the term of the settings' term structure for the calendar
// month. Pure functions without state; thread-safe; never fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

// The years a school's terms and due dates fall in.
inline constexpr int kFirstSchoolYear = 1900;
inline constexpr int kLastSchoolYear = 2199;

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

// The member of the school settings that keeps the terms that have begun:
// {_id, label, shortLabel, startDate, endDate, begunAt}, oldest first. Only
// the program writes it.
inline constexpr std::string_view kTermHistoryKey = "termHistory";

// The term of `settings` (a school settings document, or null) at `now`: the
// recorded term holding `now`, else the settings' own, a recorded term
// standing for its period, so a term keeps the id it began with whatever a
// later calendar calls it.
AcademicTerm current_academic_term(const json::object* settings, std::int64_t now);

// The terms `settings` recorded as begun, earliest start first.
std::vector<AcademicTerm> recorded_terms(const json::object* settings);

// The terms of the settings' own calendar (else of its term structure) that
// have begun by `now`, from the one holding `from`, earliest first; the
// recorded ones are not among them.
std::vector<AcademicTerm> terms_begun_by(const json::object* settings, std::int64_t from, std::int64_t now);

// Every term the school has had from the one holding `from`, earliest first,
// the current one last: the recorded ones, and those begun since that
// overlap none of them. No count bounds the walk: the dates do.
std::vector<AcademicTerm> school_terms(const json::object* settings, std::int64_t from, std::int64_t now);

// The start of the earliest term the school could charge: its first
// recorded or calendar term, else its current one.
std::int64_t earliest_term_start(const json::object* settings, std::int64_t now);

// The term a record given the term `id` files under: the recorded term of
// that id; the recorded term standing for the period of the calendar's term
// `id` (a period re-entered under a new id is the term it was), else that
// calendar term; without a calendar, the term structure's term of that id.
// None when `id` names no term of the school.
std::optional<AcademicTerm> filed_term(const json::object* settings, std::string_view id);

// The stored entry of a begun term in the settings' term history.
json::object term_history_entry(const AcademicTerm& term, std::string_view begun_at);

// The terms of the school's own calendar, earliest start first; none when
// `settings` (or null) holds no usable calendar, so the term structure's
// derived terms stand.
std::vector<AcademicTerm> calendar_terms(const json::object* settings);

// {id, label, shortLabel, startMs, endMs, startDate, endDate}
json::object academic_term_json(const AcademicTerm& term);

}  // namespace oak
