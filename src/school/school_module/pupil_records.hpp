// What the school keeps of one pupil beside its own record: its scholarships
// and its place on the graduation list. They follow the pupil's record in the
// command that changes it, so no figure counts them for a pupil who is gone
// or a graduation the pupil's standing no longer says. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"

namespace oak {

// Removes the pupil's scholarships and graduation records (a deleted pupil's).
Status remove_pupil_records(const AppState& app, std::string_view org_id, std::string_view student_id);

// Brings the pupil's graduation records to its standing: "graduated" (dated
// now when never graduated before; the certificate number comes with the
// record's next edit) when its status became "graduated", else back to
// "eligible" from "graduated", a candidate again. A pupil graduated who is
// not on the list is put on it, as the list's mark would put it there.
Status follow_pupil_standing(const AppState& app, const Caller& caller, std::string_view student_id,
                             bool graduated);

}  // namespace oak
