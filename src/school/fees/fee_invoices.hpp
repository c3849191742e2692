// Fee invoices ("school_fee_invoices"): one charge billed to one student, with
// the amount paid so far, an optional due date and its academic term. The
// status follows the rule of fee_invoice_status.hpp whenever an invoice is
// written, unless the writer names one. Thread-safe; every change is one
// read-modify-write of the collection.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "record_life/record_life.hpp"
#include "school/fees/fee_filters.hpp"

namespace oak {

// Each with its status as of now (invoice_status_now.hpp), filtered by that
// status exactly and by studentId ("all" is no filter); ordered by due date,
// newest first, undated last.
Result<JsonTextArray> list_fee_invoices(const AppState& app, const Caller& caller,
                                      const std::optional<InvoiceFilters>& filters);

// The record kind of the invoices. A create bills the organisation's
// student; the term defaults to the current one; a paid amount given is what
// was typed on it (kept as `paidByHand`), and the student's credit pays the
// rest at once; its status is the rule's unless it is created cancelled. Create:
// "Invalid invoice payload", "studentId is required", "feeType is required"
// (none, or not a text), "feeType must be one of <the fee types>" (another
// text), "amount must be > 0", "Invoice currency must be the school's currency
// (<code>)", "Student not found". Delete: "Invoice not found", or, for an
// invoice that holds money, "Invoice holds money paid in (payments <ids>|
// recorded by hand|the student's payments): cancel it instead, and the money stays as the student's
// credit". Both may fail with the store's text.
extern const RecordKind kFeeInvoiceKind;

// The commands' create and delete: the invoice and the pupil's invoices as
// its account spreads the money again (school/fees/invoice_payments.hpp)
// commit together.
Result<json::object> create_fee_invoice(const AppState& app, const Caller& caller, const json::value& input);
Status delete_fee_invoice(const AppState& app, const Caller& caller, std::string_view id);

// Copies the patch except `_id`, `orgId`, `createdAt`, `studentId`,
// `recordedBy`, `invoiceNumber`, `paidByHand` and `settledAmount`; a
// `currency` other than the school's is refused. A `paidAmount` is the whole
// the invoice holds: the student's payments keep their part, the rest is what
// was typed, and one below their part is refused ("paidAmount cannot be
// below <part>, ..."). An amount lowered below what was paid leaves the rest
// as the student's credit. The status is the rule's (only "cancelled" is
// taken from a patch, and a cancelled invoice stays so until a patch gives
// another); the pupil's invoices are then written as the account spreads the
// money again, and the answer is the invoice as stored. A change of
// the amount, the paid amount or the status is recorded in the audit trail
// ("fees.invoice.update", before and after). Fails with "Invalid patch",
// "Invalid feeType", "<amount|paidAmount> must be a number of at least 0",
// the amount check's text (money/money_amount.hpp), "Invoice not found" or the
// store's text; nothing is stored then.
Result<json::value> update_fee_invoice(const AppState& app, const Caller& caller, std::string_view id,
                                       const json::value& patch);

}  // namespace oak
