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

// The order of the school's terms: by start, and of two starting the same
// day the longer first, so a term wholly inside another that starts with it
// comes after it. Of the terms holding a day, the last in this order is the
// day's term (the later to start, of one start the shorter); money pays them
// in this order.
inline bool starts_before(const AcademicTerm& a, const AcademicTerm& b) {
  return a.start_ms < b.start_ms || (a.start_ms == b.start_ms && a.end_ms > b.end_ms);
}

// The derived term of `structure` ("semesters", "trimesters", anything else
// meaning terms) containing `now` in its UTC calendar year.
AcademicTerm default_term_for_structure(std::string_view structure, std::int64_t now);

// The member of the school settings that keeps the terms that have begun:
// {_id, label, shortLabel, startDate, endDate, begunAt[, calendarId, datedAt,
// firstStartDate, broughtIn, takenOut, mergedIds]},
// oldest first. Only the program writes it. A begun term keeps its id; the
// school's dates govern it: `calendarId` names the calendar entry whose
// dates and name it took when that entry has another id.
inline constexpr std::string_view kTermHistoryKey = "termHistory";
inline constexpr std::string_view kTermCalendarIdKey = "calendarId";
// When a save last gave a begun term new dates or a new name (the copy a
// synchronisation keeps).
inline constexpr std::string_view kTermDatedAtKey = "datedAt";
// The start a begun term began with, kept when a save first gives it
// another: a fee history entry dated by the clock alone stands from a term
// by the start it was charged at.
inline constexpr std::string_view kTermFirstStartKey = "firstStartDate";
// Set on a term a save made current at once (rather than one begun by the
// clock): taken out of the calendar by a save of the same day, it is
// `takenOut`, no term (it keeps its id, so a device's older copy never
// brings it back; a calendar term of that id that begins later takes it up).
inline constexpr std::string_view kTermBroughtInKey = "broughtIn";
inline constexpr std::string_view kTermTakenOutKey = "takenOut";
// When a save last decided the terms (the program's time): a term not
// recorded begins by the clock only after it.
inline constexpr std::string_view kTermsSavedAtKey = "termsSavedAt";

// The term of `settings` (a school settings document, or null) at `now`:
// the calendar's term holding `now`, the last in term order of those
// holding it (as the begun term standing for it, whose id it keeps; a period a save
// found already started while a begun term held the save's time holds no
// day before that term ends); else the latest begun term holding `now`, or the
// structure's term holding it when that began later; else the calendar's
// term marked current that has not ended, else its next term; else, every
// term ended, the structure's first term after the last of them.
AcademicTerm current_academic_term(const json::object* settings, std::int64_t now);

// The term to begin after the current one of `settings` at `now`: the first
// to start after today (after the current term's start, between terms) that
// has not begun (a term recorded as begun that starts on a later day has
// not); also a term wholly inside the current one. None when no
// such term is known (a calendar term without an end, say).
std::optional<AcademicTerm> next_academic_term(const json::object* settings, std::int64_t now);
// The first term not begun to start after `after` (and after `now`), as
// next_academic_term reads them: the terms to come walked one by one.
std::optional<AcademicTerm> term_to_begin_after(const json::object* settings, std::int64_t after, std::int64_t now);

// The school's first term, begun or to come, to start after `after` (of one
// start, the first in term order): a recorded one, one of the calendar, else
// the structure's where the calendar is none or has run out.
std::optional<AcademicTerm> term_starting_after(const json::object* settings, std::int64_t after);

// A term history entry read as a term; none when it names no usable term
// or was taken out.
std::optional<AcademicTerm> recorded_term_of(const json::value& entry);

// The terms `settings` recorded as begun, earliest start first.
std::vector<AcademicTerm> recorded_terms(const json::object* settings);

// The terms of the settings' own calendar (and of its term structure where
// the calendar is none or ran out) that began by the clock by `now` (after
// the last save that decided the terms; a calendar period already started
// at that save beside a begun term from the day after that term ends, if
// it still holds then), from the one holding `from`,
// earliest first; the recorded ones and those standing for them are not
// among them.
std::vector<AcademicTerm> terms_begun_by(const json::object* settings, std::int64_t from, std::int64_t now);

// Every term the school has had from the one holding `from`, earliest first,
// the current one last: the recorded ones, and those begun by the clock
// since. No count bounds the walk: the dates do.
std::vector<AcademicTerm> school_terms(const json::object* settings, std::int64_t from, std::int64_t now);

// The start of the earliest term the school could charge: its first
// recorded or calendar term, else its current one.
std::int64_t earliest_term_start(const json::object* settings, std::int64_t now);

// The term a record given the term `id` files under: the recorded term of
// that id (its own, or another device's id of it, `mergedIds`); the recorded term standing for the calendar's term `id` (by its
// id, the entry it follows, or the same period: a period re-entered under a
// new id is the term it was), else that calendar term; the term
// structure's term of that id where the calendar is none or ran out.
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
