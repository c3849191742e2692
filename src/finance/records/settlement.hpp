// What follows a successful write of a payment besides its posting
// (accounting/ledger_true_up.hpp): the marking of an invoice as paid once its
// completed payments reach its total. It never fails the command that
// triggered it; its failures end it quietly. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// For a "completed" payment naming an invoice (by `_id` or number, as text or
// {"$oid": text}): marks the first matching invoice "paid" when the completed
// payments naming it either way come within 0.001 of its total.
void mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment);

}  // namespace oak
