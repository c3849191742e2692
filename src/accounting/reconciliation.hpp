// Cash and bank reconciliation: compares the counted cash and the bank
// statement with the book balances of 1000 and 1010, posts one adjusting entry
// per account that is off by more than a cent, and records the counted amounts
// and the time in the settings. Thread-safe (its steps are separate store
// operations, each safe on its own).
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// {bookCash, bookBank, countedCash, countedBank, cashDiff, bankDiff}. A
// surplus is credited to 4200 and a shortfall debited to 5000; on the
// organisation's first reconciliation (its settings hold no
// `lastReconciledAt`) both go to 3000 instead, since the money found then was
// held before the ledger began, not earned. Fails with the trial balance's
// text, or the store's when an entry or the settings cannot be written; inside
// the command's change nothing is posted then.
Result<json::object> accounting_reconcile(const AppState& app, std::string_view org_id, double counted_cash,
                                          double counted_bank, std::optional<std::string_view> notes);

}  // namespace oak
