// Mending a currencies file older builds wrote, once at start-up: each
// school's own list is merged by code under the ids every device derives from
// the school and the code (sync/engine/school_currency_list.hpp), with a
// delete queued for each id it no longer holds, so a list split in two (by a
// school list copied under the device records' ids, or by two devices making
// their first change apart) is one list on every device; then each school
// record of no code whose `_id` a device record (or an earlier record)
// already holds gets a new id, so no `_id` is held twice. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Mends the file in one read-modify-write; writes nothing when there is
// nothing to mend or no currencies file. Fails with the store's text (the
// file is then left as it is).
Status mend_twin_currency_ids(const AppState& app);

}  // namespace oak
