// The school-fee side of a till payment (cashier_transaction.hpp). As the
// payment is stored, its pupil's fee account is read from the pupil's own
// records (school/fee_balances/fee_book.hpp) with the payment counted in, and
// the payment keeps what it changed: the term figures as it leaves them, what
// the pupil owed before it and the arrears either side, what
// the invoices gained (`invoiceApplied`, a refund's negative) and what it
// changed of the credit (`feeCredit`, to the cent; a refund's negative).
// In the same commit, the pupil's invoices are written as
// that account spreads the money (school/fees/invoice_payments.hpp): the
// payment is a record of its own, and no invoice keeps what it put in. A
// refund or a withdrawal of school fees is money taken back: it comes off the
// credit first, then off the invoices, and beyond both stays owed. Only money
// that counts toward the term fees pays class fees or becomes a credit:
// transport or uniform money pays invoices of its kind only. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "store/collection_text.hpp"

namespace oak {

// The members the reads a payment's commit holds of the till's payments and
// of the invoices must index: their ids and owners, by which the pupil's own
// are found and read again with every member the account looks at.
inline constexpr std::string_view kOwnedRecordFields[] = {"_id", "studentId"};

// What the payment's commit holds: the read of the students (indexing
// kStudentAccountFields; null: read), and the read of the till's payments the
// insert holds (indexing kOwnedRecordFields), from which the pupil's payments
// are read.
struct SaleReads {
  const CollectionText* students = nullptr;
  const CollectionText* till_payments = nullptr;
};

// Inside the payment's commit, as it is inserted, from `reads`: for a school payment naming a student of the school: sets schoolTermId,
// schoolTermLabel, termFeesTotal, termFeesPaid, termFeesRemaining, what was
// owed before it (feeOwedBefore), the arrears before and after it
// (termArrearsBefore, termArrears) and, when it changed them, invoiceApplied
// and feeCredit on `transaction`, and writes the pupil's invoices as the
// account then spreads the money (their read held for it). Nothing for a
// payment of no student of the school. Fails with the store's text when a
// collection the account reads cannot be read or the invoices cannot be
// written, which fails the payment.
Status settle_school_payment(const AppState& app, std::string_view org_id, const SaleReads& reads,
                             json::object& transaction);

}  // namespace oak
