// Every invoice's stored paid amount and status are what the fee account's
// one rule puts into it. When a build changes that rule, the invoices stored
// by an earlier one are written again once, at start-up, so every page reads
// the new rule's figures before any change touches the pupil. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Writes every school's invoices by the account (only those whose figures
// change are written and queued), in one commit.
Status refigure_every_invoice(const AppState& app);

// Writes the invoices of each school holding one this build did not write
// as it keeps them: one without `figuredPaid` (stored before it was kept, or
// by the previous release), or one a device of the previous release typed on
// since (school/fee_balances/typed_on_invoice.hpp). At start-up whenever that
// release may have run the folder since (upgrade/invoices_written_here.hpp).
// Fails with the store's text.
Status refigure_invoices_others_wrote(const AppState& app);

// Does that once for the rule of this build: unless the marker file beside
// the store says it was done, and then writes the marker. Fails with the
// store's text (nothing marked: the next start tries again).
Status refigure_invoices_for_this_rule(const AppState& app);

}  // namespace oak
