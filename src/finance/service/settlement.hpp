// What follows a successful write of a general invoice or payment: the
// ledger postings of issued invoices and received payments, and the marking
// of an invoice as paid once its completed payments reach its total. None of
// these but the reversal can fail the command that triggered them; their
// failures end them quietly (the ledger posts each source reference at most once, so running
// them again is harmless). Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// Posts an invoice whose `status` is "sent" or "paid" as issued, under its
// `invoiceId` text, else its `_id`.
void post_invoice_if_issued(const AppState& app, std::string_view org_id, const json::value& invoice);

// Brings the ledger to an invoice that changed after it was posted: the
// difference between its issued total (0 once it is neither "sent", "paid"
// nor "overdue") and what the journal holds for it is posted once. An invoice
// never posted is left alone.
void adjust_invoice_posting(const AppState& app, std::string_view org_id, const json::value& invoice);

// Posts the reversal of a deleted invoice's postings, once. Fails with the
// store's text, so a delete made in one change_together with it fails whole.
Status reverse_invoice_posting(const AppState& app, std::string_view org_id, const json::value& invoice);

// Posts a "completed" payment as received, unless it mirrors cash-office or
// point-of-sale money (`sourceType` "cashier" or "pos"), which its source posts.
void post_payment_if_completed(const AppState& app, std::string_view org_id, const json::value& payment);

// For a "completed" payment naming an invoice (by `_id` or number, as text or
// {"$oid": text}): marks the first matching invoice "paid" when the completed
// payments naming it either way come within 0.001 of its total.
void mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment);

}  // namespace oak
