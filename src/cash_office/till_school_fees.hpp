// The school-fee side of a till payment (cashier_transaction.hpp). Before the
// payment is stored, its pupil's fee account is read from the pupil's own
// records (school/fee_balances/fee_book.hpp) with the payment counted in, and
// the payment keeps what it changed: the term figures as it leaves them, what
// the pupil owed before it and the arrears either side, what
// the invoices gained (`invoiceApplied`, a refund's negative) and what it
// changed of the credit (`feeCredit`, to the cent; a refund's negative).
// Once it is stored, in the same commit, the pupil's invoices are written as
// that account spreads the money (school/fees/invoice_payments.hpp): the
// payment is a record of its own, and no invoice keeps what it put in. A
// refund or a withdrawal of school fees is money taken back: it comes off the
// credit first, then off the invoices, and beyond both stays owed. Only money
// that counts toward the term fees pays class fees or becomes a credit:
// transport or uniform money pays invoices of its kind only. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "school/fees/invoice_payments.hpp"

namespace oak {

// What a payment of a pupil of the school settles once it is stored.
struct TillFeeTerm {
  InvoiceFigures invoices;  // the pupil's invoices as the account leaves them
};

// For a school payment naming a student of the school: sets schoolTermId,
// schoolTermLabel, termFeesTotal, termFeesPaid, termFeesRemaining, what was
// owed before it (feeOwedBefore), the arrears before and after it
// (termArrearsBefore, termArrears) and, when it changed them, invoiceApplied
// and feeCredit on `transaction`, and gives
// what it settles; none for a payment of no student of the school. Fails with
// the store's text when a collection the account reads cannot be read, and
// nothing is set then.
Result<std::optional<TillFeeTerm>> attach_term_figures(const AppState& app, std::string_view org_id,
                                                       json::object& transaction);

// Inside the payment's commit, once it is stored: the pupil's invoices
// written as `fee_term` says. A failed write fails the payment.
Status settle_school_payment(const AppState& app, std::string_view org_id, const std::optional<TillFeeTerm>& fee_term);

}  // namespace oak
