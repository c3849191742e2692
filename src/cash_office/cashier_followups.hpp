// What follows a stored cash-office transaction, in this order: the ledger
// posting, the payment mirror and the audit entry (a school payment's fees
// are settled by till_school_fees.hpp). None fails the command; failures are
// written to standard error. Thread-safe.
#pragma once

#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

void after_cashier_transaction_stored(const AppState& app, const Caller& caller, const json::object& stored);

}  // namespace oak
