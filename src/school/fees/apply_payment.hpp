// Spreads a cash-office payment over a student's open fee invoices: the
// current term's first, then the others, each by earliest due date. The cash office calls it after it has stored the
// payment; a failure here never undoes the payment. Thread-safe: the whole
// change is one read-modify-write of the invoices.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {

struct PaymentToInvoices {
  std::string_view org_id;
  std::string_view student_id;
  double amount = 0;
  std::optional<std::string_view> payment_id;  // recorded on every invoice paid into
  // The invoices of this term go first, by the one rule the account counts
  // them by (invoice_in_term, school/fee_balances/fee_balance.hpp), then the
  // student's older and undated ones; none: by due date alone.
  std::optional<AcademicTerm> term;
};

struct PaymentApplication {
  double applied = 0;
  std::optional<double> unapplied;  // none when the amount was not above 0
  std::vector<std::string> invoice_ids;  // in the order money went in
};

// {applied, unapplied (when known), invoiceIds}
json::object payment_application_json(const PaymentApplication& application);

// Candidates: the organisation's invoices of the student whose status is
// "pending", "partial" or "overdue", the term's first (when one is given),
// each part ordered by due date, undated last. Each takes what it still owes
// (and counts it in `settledAmount`, what the till put in);
// money within the tolerance of spent stops the walk. Nothing is written when
// no invoice received money. Fails with the store's read or write text, and
// then nothing is changed.
Result<PaymentApplication> apply_payment_to_invoices(const AppState& app, const PaymentToInvoices& payment);

// A refund taken back off the student's invoices that hold money ("partial"
// and "paid" ones), in the reverse of the order payments fill them, so the money paid in last is the
// first taken back; each status follows its new paid amount. `applied` is
// what came off, `unapplied` what no invoice held. Nothing is written when no
// invoice held money. Fails with the store's read or write text, and then
// nothing is changed.
Result<PaymentApplication> return_payment_from_invoices(const AppState& app, const PaymentToInvoices& refund);

// The same walk over documents in memory; gives the positions changed, in the
// order money went in. `now` stamps `updatedAt`; its date decides the status.
PaymentApplication apply_payment_in_memory(json::array& invoices, const PaymentToInvoices& payment,
                                           std::string_view now, std::vector<std::size_t>& changed);

}  // namespace oak
