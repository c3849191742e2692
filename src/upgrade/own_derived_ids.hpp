// Records that are one thing of a school each take the id derived from their
// own school and what they are (sync/engine/natural_splits.hpp), and every
// way in gives it. A folder an earlier build kept may hold records under
// another id: one written, imported or restored under an id derived for
// another school or another thing, which would keep that school's own
// record out. At the first start of this build each such record takes its
// own id, with a delete of the id it left queued for its school, so its
// remote copy goes too. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// The file in the store folder that says the step was done.
inline constexpr std::string_view kOwnDerivedIdsMarker = "natural-ids.own";
// The file that says the register's marks hold their ids by pupil, day and
// class again (a build between derived a mark's id from its day alone, which
// the releases beside it keyed by class: each then deleted the other's copy).
inline constexpr std::string_view kMarksByClassMarker = "natural-ids.marks-by-class";

// In every collection of such records, once per folder (then the marker):
// each record of a school that names what it is takes its derived id (copies
// of one thing then merged, the newest kept); one that names nothing takes a
// new random id where its kind's records must name it (a mark without a
// pupil) or where it holds an id derived for a record of the file.
// A folder that had the step before has it once more for the register
// alone (then kMarksByClassMarker), so a mark a build between re-keyed by
// its day takes its class's id back.
// Fails with the store's text, the marker not written, so the next start
// tries again.
Status give_records_their_own_ids(const AppState& app);

}  // namespace oak
