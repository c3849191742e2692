// What follows a stored cash-office transaction, in this order: the ledger
// posting, the payment mirror, the school payment's allocation to the
// student's open fee invoices, or a school refund's return from them, both in
// the school's currency, and the audit entry.
// None fails the command; failures are written to standard error. Thread-safe.
#pragma once

#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "money/conversion.hpp"

namespace oak {

void after_cashier_transaction_stored(const AppState& app, const Caller& caller, const json::object& stored,
                                      bool school_payment, const ReportingCurrency& school);

}  // namespace oak
