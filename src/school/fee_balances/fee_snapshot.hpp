// A student's fee figures for the current academic term, read from the store:
// the fee snapshot the cash office stores on a school payment, and the two
// views of it the cash-office page asks for. Thread-safe; writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "school/fee_balances/fee_book.hpp"

namespace oak {

// {schoolTermId, schoolTermLabel, termFeesTotal, termFeesPaid,
// termFeesRemaining, fromInvoices, balance} for the school's current term,
// from the student's fee account (fee_book.hpp) with `additional_payment`
// spread as the till would spread it (below 0: a refund about to be handed
// back, off the credit first); none when the organisation has no such
// student. termFeesRemaining is all the student owes, earlier terms' arrears
// included; the balance's credit is the money no charge took. A payment of the term no
// usable rate converts is left out of what was paid and counted under
// `recordsWithoutRate`, in the snapshot and its balance (and the receipt's
// figures), present only when one was left out. Fails with the store's
// text when the settings, students, classes, fee invoices, cash-office
// transactions or graduation list cannot be read: no figure stands on a file that cannot be read.
Result<std::optional<json::object>> build_fee_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id, double additional_payment,
                                                       std::optional<std::string_view> exclude_transaction_id);
// The same from a book already read.
std::optional<json::object> fee_snapshot_of(const FeeBook& book, std::string_view student_id,
                                            const AccountQuery& query);
// The five receipt figures, or null when there is no such student or the
// term charges nothing and nothing is owed.
Result<json::value> receipt_fee_info(const AppState& app, std::string_view org_id, std::string_view student_id);

// The snapshot's balance, with `cancelled_invoice_id` (one of the pupil's
// invoices) counted as cancelled when given: what a cancel would leave, with
// `beforeCancel` (the same term's balance as it stands) and `termToCome`:
// for an invoice of a term to come, both are that term's as it begins (the
// money as it stands).
// Fails with the money text for `additionalPayment`, "Student not found",
// "No invoice "<id>" of this student" or "Invoice "<id>" is cancelled
// already".
Result<json::object> student_term_fee_balance(const AppState& app, std::string_view org_id, std::string_view student_id,
                                              double additional_payment,
                                              std::optional<std::string_view> cancelled_invoice_id = std::nullopt);

}  // namespace oak
