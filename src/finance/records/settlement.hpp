// What follows a successful write of a payment besides its posting
// (accounting/ledger_true_up.hpp): the marking of an invoice as paid once its
// completed payments reach its total, inside the payment's own change.
// Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// For a "completed" payment naming an invoice (by `_id` or number, as text or
// {"$oid": text}): marks the first matching invoice "paid" when the completed
// payments naming it either way come within 0.001 of its total, and posts it
// when that issues it. Fails with the store's text or the posting's
// (accounting/ledger_true_up.hpp, follow_posting).
Status mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment);

}  // namespace oak
