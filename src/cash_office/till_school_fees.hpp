// The school-fee side of a till payment (cashier_transaction.hpp). Before the
// payment is stored it takes the student's term figures; once it is stored,
// in the same commit, the student's invoices are written as its fee account
// now spreads its money (school/fees/invoice_payments.hpp): the payment is a
// record of its own, and no invoice holds what it put in. A refund or a
// withdrawal of school fees is money taken back: it comes off the credit
// first, then off the invoices, and beyond both stays owed. What the payment
// changed is kept on it: what the invoices gained (`invoiceApplied`, a
// refund's negative) and what it changed of the credit (`feeCredit`, to the
// cent; a refund's negative); and the stored term figures then show the fees
// as the money left them. Only money that counts toward the term fees pays
// class fees or becomes a credit: transport or uniform money pays invoices
// only. Thread-safe.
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
  double credit_before = 0;    // what the student's account held as credit before the payment
  double invoiced_before = 0;  // what its invoices held before it
  // The school's fee book the figures were taken from, before the payment was
  // stored: the settlement reads only what the payment changed on top of it.
  std::shared_ptr<const FeeBook> book;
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
// `stored` becomes the transaction as stored after it. A failed read of the
// account or write of the invoices or the transaction fails the payment.
Status settle_school_payment(const AppState& app, std::string_view org_id, const ReportingCurrency& school,
                             const std::optional<TillFeeTerm>& fee_term, json::object& stored);

}  // namespace oak
