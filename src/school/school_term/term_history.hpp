// The terms that have begun, as a save of the school settings keeps them
// (the settings' `termHistory`). The school names its terms; the program
// keeps what began: every term begun under the settings as they stood is
// recorded with its id; the begun term in force takes the dates and name of
// the school's calendar term it now is (the entry of its id, else, for a
// term the calendar no longer names, the calendar's term holding today
// that covers most of it, else the one covering most of it), so a calendar entered during a term holds for it at
// once and a mistyped date can be corrected (a cut that began the next term
// early, corrected, gives the cut term its dates back; so does a save that
// takes the term in force out of the calendar, with or without a term in its
// place: brought in that day, it is taken out, else it ends the day before,
// its charge kept; a term the save leaves starting on a later day, but for
// the current one, is taken out and begins on its own start, whatever day
// it began); an ended term keeps its dates,
// so no save moves an earlier term's charge; and the save's time is noted,
// so no past period the save enters becomes a begun term. Pure.
#pragma once

#include <cstdint>
#include <optional>

#include "json/json.hpp"

namespace oak {

// Fills `after`'s term history and save time from `before` (the settings
// as stored, or an empty object) at `now`. `first_day`: when the school's
// first pupil entered; none when it has none (no term charged anyone, so
// only the term current from the save is recorded once begun).
void keep_begun_terms(const json::object& before, json::object& after, std::optional<std::int64_t> first_day,
                      std::int64_t now);

}  // namespace oak
