// Records of the school that came in after the first start (a restore, a
// local import, a pull) get the upgrade's reading as the first start gave
// the records it found: what lacks its history gets it (history_upgrade.hpp),
// and then every invoice of the school is written by the account. A pull and
// an import also file the invoices of terms to come under a calendar that
// came in; that step is registered for them (sync/engine/after_pull.hpp).
// Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "upgrade/history_upgrade.hpp"

namespace oak {

// The upgrade of the school's records `arrived` and the invoices' figures of
// the school, in one change (inside the caller's, as a restore does). Fails
// with the store's text.
Status upgrade_arrived_records(const AppState& app, std::string_view org_id, const ArrivedIds& arrived);

}  // namespace oak
