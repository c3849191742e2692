// Recording one cash-office transaction ("cashier_transactions"): the till's
// money in ("sale", "deposit") and out ("refund", "withdrawal"). Before the
// insert the transaction gets its currency (the payload's, else the
// organisation's default, else "USD"), its US-dollar rate, the school-payment
// mark and the student's term fee figures; after it, the ledger posting, the
// payment mirror, the fee-invoice allocation and the audit entry, none of
// which can fail the command. Written once, never changed. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// The transaction as stored. Fails with "Invalid transaction payload",
// "Amount must be a number greater than 0" (the type gives the direction) or
// the store's text; nothing is written then.
Result<json::object> create_cashier_transaction(const AppState& app, const Caller& caller, const json::value& payload);

}  // namespace oak
