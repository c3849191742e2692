// What the school keeps of one pupil beside its own record: its scholarships
// and its place on the graduation list. They follow the pupil's record in the
// command that changes it, so no figure counts them for a pupil who is gone
// or a graduation the pupil's standing no longer says. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Removes the pupil's scholarships and graduation records (a deleted pupil's).
Status remove_pupil_records(const AppState& app, std::string_view org_id, std::string_view student_id);

// Sets the pupil's graduation records that say "graduated" back to "eligible":
// its standing left "graduated", so it is a candidate again.
Status end_pupil_graduation(const AppState& app, std::string_view org_id, std::string_view student_id);

}  // namespace oak
