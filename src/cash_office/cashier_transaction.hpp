// Recording one cash-office transaction ("cashier_transactions"): the till's
// money in ("sale", "deposit") and out ("refund", "withdrawal"). Before the
// insert the transaction gets its currency (the payload's code, else, when
// it gives none or the empty text, the organisation's default, else "USD"),
// its US-dollar rate, the school-payment mark and the student's term fee
// figures; after it, the ledger posting, the payment mirror and the audit
// entry, none of which can fail the command, and a school payment's
// settlement with the student's fees and credit (till_school_fees.hpp), all
// in one commit. Thread-safe.
#pragma once

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// The transaction as stored. Fails with "Invalid transaction payload",
// "Amount must be a number greater than 0" (the type gives the direction),
// "Student not found" (a `studentId` that names no pupil of the school),
// "currency is not a currency code: <value>", the rate check's texts
// (money/rate_check.hpp) or the store's text (also when a school payment's
// student figures cannot be read); nothing is written then.
Result<json::object> create_cashier_transaction(const AppState& app, const Caller& caller, const json::value& payload);

}  // namespace oak
