// The one-time step that gives data written by the previous release the
// history this build records as things happen, from what the data holds:
// each student its enrolment history (a leaver's leaving time as it stood:
// its `statusChangedAt`, else its last change), each graduation mark its
// `graduatedAt`, each class without a fee history the fees the till's own
// term figures show it charged; then every invoice is written as its pupil's
// account reads it, all in one commit. Run at start-up until it has once
// succeeded (a marker file beside the store), so a record is never again
// dated by its `updatedAt`. Thread-safe.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Does the step unless it was done; writes the marker once it succeeded.
// Fails with the store's text (nothing marked: the next start tries again).
Status record_history_of_old_data(const AppState& app);

// The ids of records that came in, by collection.
using ArrivedIds = std::map<std::string, std::set<std::string>, std::less<>>;

// The same history for the school's records that came in after the first
// start (a restore, an import, a pull of a previous release's records) and
// lack it, in one change; the invoices are left to the caller. A record
// that has it, and one that did not come, is left as it is. Fails with the
// store's text, nothing changed.
Status record_history_of_arrivals(const AppState& app, std::string_view org_id, const ArrivedIds& arrived);

}  // namespace oak
