// What follows a stored cash-office transaction, in this order: the ledger
// posting, the payment mirror and the audit entry (a school payment's fees
// are settled by till_school_fees.hpp). The posting belongs to the sale: its
// failure fails the command (accounting/ops_postings.hpp), so neither is
// stored; the others never fail it, their failures written to standard
// error. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

[[nodiscard]] Status after_cashier_transaction_stored(const AppState& app, const Caller& caller, const json::object& stored);

}  // namespace oak
