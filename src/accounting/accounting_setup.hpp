// The two records an organisation's ledger stands on, seeded on first use:
// its chart of accounts (`chart_of_accounts`, one record per account) and its
// accounting settings (`accounting_settings`, one record). Thread-safe: each
// seeding decides and writes inside one hold of its collection, so two first
// calls never seed twice.
#pragma once

#include <string_view>

#include "core/app_state.hpp"

namespace oak {

// Seeds the default chart when the organisation has no chart record at all
// (never completes a partial chart) and the settings when it has no settings
// record, each under the id every device derives for it (an account from the
// school and its code), so two devices seeding apart make one chart. Never fails: a collection that cannot be read or written is left
// as it is.
void ensure_accounting_setup(const AppState& app, std::string_view org_id);

// Whether the posting rules may post for the organisation: false only while
// its first settings record holds `autoPostFromOps` as the boolean false
// (unreadable settings, no record or any other value count as on). Seeds first.
bool auto_post_enabled(const AppState& app, std::string_view org_id);

}  // namespace oak
