// The school-fee side of a till payment (cashier_transaction.hpp). Before the
// payment is stored it takes the student's term figures; once it is stored,
// in the same commit, it settles the money with the student's fee account
// (school/fee_balances/fee_book.hpp):
// - money in goes into the student's open fee invoices, the current term's
//   first, then older ones oldest due first (school/fees/apply_payment.hpp);
//   what they do not take pays the class fees still owed, oldest term first,
//   and the rest is the student's credit;
// - a refund comes off the student's credit first, then off the invoices;
//   beyond both it stays owed;
// - what went into invoices is kept on the payment (`invoiceApplied`, a
//   refund's negative), what the payment changed of the credit
//   (`feeCredit`, to the cent; a refund's negative), and the arrears of
//   earlier terms it left (`termArrears`);
// and the stored term figures then show the fees as the money left them.
// Only money that counts toward the term fees pays class fees or becomes a
// credit: transport or uniform money pays invoices only. Thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "money/conversion.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {

struct FeeBook;

// The term a payment's figures were taken for, and whether invoices bill it.
struct TillFeeTerm {
  AcademicTerm term;
  bool from_invoices = false;
  double credit_before = 0;  // what the student's account held as credit before the payment
  // The school's fee book the figures were taken from, before the payment was
  // stored: the settlement reads only what the payment changed on top of it.
  std::shared_ptr<const FeeBook> book;
};

// For a school payment naming a student of the school: sets schoolTermId,
// schoolTermLabel, termFeesTotal, termFeesPaid and termFeesRemaining on
// `transaction` (the payment counted in when it counts toward the term fees),
// and what the student owed before it (`feeOwedBefore`, of it the earlier
// terms' `termArrearsBefore`), and gives their term; none for a payment of no student of the school.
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
