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

// Filtered by exact status and studentId ("all" is no filter); ordered by due
// date, newest first, undated last.
Result<JsonTextArray> list_fee_invoices(const AppState& app, const Caller& caller,
                                      const std::optional<InvoiceFilters>& filters);

// The record kind the command rows bind. A create bills the organisation's
// student; the term defaults to the current one; the student's credit pays
// into it at once (kept in `settledAmount` beside the paid amount). Create:
// "Invalid invoice payload", "studentId is required", "feeType is required",
// "amount must be > 0", "Invoice currency must be the school's currency
// (<code>)", "Student not found". Delete: "Invoice not found", or, for an
// invoice that holds money, "Invoice holds money paid in (payments <ids>|
// recorded by hand): cancel it instead, and the money stays as the student's
// credit". Both may fail with the store's text.
extern const RecordKind kFeeInvoiceKind;

// Copies the patch except `_id`, `orgId`, `createdAt`, `studentId`,
// `recordedBy`, `invoiceNumber` and `settledAmount`; a `currency` other than
// the school's is refused. An amount lowered below what was paid leaves the
// rest as the student's credit. Without a `status` in the patch the rule
// decides again, except that a cancelled invoice stays cancelled. A change of
// the amount, the paid amount or the status is recorded in the audit trail
// ("fees.invoice.update", before and after). Fails with "Invalid patch",
// "Invalid feeType", "<amount|paidAmount> must be a number of at least 0",
// the amount check's text (money/money_amount.hpp), "Invoice not found" or the
// store's text; nothing is stored then.
Result<json::value> update_fee_invoice(const AppState& app, const Caller& caller, std::string_view id,
                                       const json::value& patch);

}  // namespace oak
