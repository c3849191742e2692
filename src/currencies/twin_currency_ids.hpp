// Mending a currencies file written when a school's own list copied the
// device's records under their ids: each school record whose `_id` a device
// record (or an earlier record) already holds gets a new id, keeping its
// code, symbol and rates, so no `_id` is held twice and the school's list
// can travel whole. Run once at start-up. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Gives the twins new ids in one read-modify-write; writes nothing when there
// are none or no currencies file. Fails with the store's text (the file is
// then left as it is).
Status mend_twin_currency_ids(const AppState& app);

}  // namespace oak
