// The school-fee side of a till payment (cashier_transaction.hpp). Before the
// payment is stored it takes the student's term figures; once it is stored,
// in the same commit, it settles the money with the student's fees:
// - money in goes into the term's open fee invoices (school/fees/apply_payment.hpp),
//   and what the term's fees do not take stays on the payment as the
//   student's credit (`feeCredit`, in the school's currency, to the cent):
//   the spread's remainder when the term bills the student by invoices, else
//   what passes the class fee still owed;
// - a refund comes off the student's credit first (a negative `feeCredit`),
//   then off the invoices;
// and the stored term figures then show the fees as the money left them.
// Only money that counts toward the term fees becomes or uses a credit (not
// transport or uniform money), and it becomes one only once the term has a
// fee to pass: without one, the class-fee balance counts it when a fee is
// set. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "money/conversion.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {

// The term a payment's figures were taken for, and whether invoices bill it.
struct TillFeeTerm {
  AcademicTerm term;
  bool from_invoices = false;
};

// For a school payment naming a student of the school: sets schoolTermId,
// schoolTermLabel, termFeesTotal, termFeesPaid and termFeesRemaining on
// `transaction` (the payment counted in when it counts toward the term fees)
// and gives their term; none for a payment of no student of the school.
// Fails with the store's text when a collection the figures read cannot be
// read, and nothing is set then.
Result<std::optional<TillFeeTerm>> attach_term_figures(const AppState& app, std::string_view org_id,
                                                       const ReportingCurrency& school, json::object& transaction);

// Inside the payment's commit, once `stored` is stored: the settlement above;
// `stored` becomes the transaction as stored after it. An invoice walk that
// fails is reported ("[finance] invoice apply failed: ...", "[finance]
// invoice refund failed: ...") and does not fail the payment; a failed read
// of the credit or write of the transaction does.
Status settle_school_payment(const AppState& app, std::string_view org_id, const ReportingCurrency& school,
                             const std::optional<TillFeeTerm>& fee_term, json::object& stored);

}  // namespace oak
