// What a calendar save does to the invoices filed under its terms. A term
// that has begun keeps its id through every save (the settings' term
// history), but one still to come is only the calendar's: a save that enters
// it again under a new id, or a first calendar that replaces the term
// structure's terms, would leave an invoice raised for it in advance under
// an id that no term takes up, charged beside that term's class fee when it
// begins. Such an invoice is filed under the new calendar's term covering
// its period, or, when none does, marked `termToCome` (the account then never
// reads it as a term's own); and every filed invoice's `termLabel` follows
// its term's label. A till payment taken for a term to come (in the holiday
// before it) is filed anew alike, so it stays in that term's Collected; and
// one taken within its term as it stood, after the end the save gives that
// term, is filed under the term current at its time (where the account
// counts it), so Collected and the pupil's account agree, when that term
// has begun or was then to come (a coming term only for a pupil who
// entered after that end: one the cut term charged keeps it there, the
// term it was taken for) (else under the begun term holding its
// time, else left: a past period that never begins takes no payment); it keeps the term
// it was first filed under (`firstSchoolTermId`) and is filed back there by
// the save that gives that term its time again (a cut corrected); one filed
// under a term a save took out (`takenOut`) goes with the term current at its
// time (in a holiday, the coming one).
// Thread-safe: one read-modify-write of the invoices, one of the till records.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// Set by the program on an invoice of a term to come that a calendar save
// dropped with no term in its place.
inline constexpr std::string_view kTermToComeKey = "termToCome";

// Set by the program on a till payment it re-filed by its time: the term it
// was first filed under, taken away when it is filed there again.
inline constexpr std::string_view kFirstFiledTermKey = "firstSchoolTermId";

// When each pupil entered, by its `_id`.
using PupilStartDays = std::map<std::string, std::int64_t, std::less<>>;

// `before` and `after`: the school's settings either side of the save (or
// null); `starts`: when its pupils entered; `now`: the program's time. Nothing is read when both name the same
// terms; only invoices that change are written and queued. Fails with the store's text, and then nothing is written.
Status refile_invoices_after_calendar_save(const AppState& app, std::string_view org_id, const json::object* before,
                                          const json::object* after, const PupilStartDays& starts,
                                          std::int64_t now);

}  // namespace oak
