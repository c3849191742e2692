#include "cash_office/till_school_fees.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fees/invoice_payments.hpp"

namespace oak {
namespace {

// Copies the term figures of `balance` onto the transaction.
void copy_term_figures(const StudentTermFeeBalance& balance, json::object& transaction) {
  transaction["schoolTermId"] = balance.term_id;
  transaction["schoolTermLabel"] = balance.term_label;
  transaction["termFeesTotal"] = balance.fees_per_term;
  transaction["termFeesPaid"] = balance.paid_this_term;
  transaction["termFeesRemaining"] = balance.remaining_balance;
}

// What the account's invoices hold (a cancelled one only what was typed on
// it, which no payment moves).
double invoiced_money(const FeeAccount& account) {
  double held = 0;
  for (double paid : account.invoice_paid) held += paid;
  return held;
}

// Sets the payment's figures from the pupil's book; gives what the account
// puts into the pupil's invoices.
InvoiceFigures attach_term_figures(const FeeBook& book, const IndexedMembers& student, json::object& transaction) {
  const PupilBalance before_payment = pupil_balance(book, student);
  const FeeAccount& before = before_payment.account;
  const AccountQuery with_payment{.added_payment = &transaction};
  const PupilBalance after = pupil_balance(book, student, with_payment);
  copy_term_figures(after.balance, transaction);
  // What the pupil owed before and the arrears either side: the receipt's lines add up from them.
  transaction["feeOwedBefore"] = round_to_cents(before_payment.balance.remaining_balance);
  transaction["termArrearsBefore"] = round_to_cents(before_payment.balance.arrears);
  transaction["termArrears"] = round_to_cents(after.balance.arrears);

  const double into_invoices = round_to_cents(invoiced_money(after.account) - invoiced_money(before));
  if (std::fabs(into_invoices) >= 0.005) transaction["invoiceApplied"] = into_invoices;
  // What the payment left as the student's credit, or took from it.
  const double credit = round_to_cents(after.account.credit - before.credit);
  if (counts_toward_term_fees(transaction) && std::fabs(credit) >= 0.005) transaction["feeCredit"] = credit;
  // All the credit the student holds after it, which its receipt prints.
  const double held = round_to_cents(after.account.credit);
  if (counts_toward_term_fees(transaction) && held >= 0.005) transaction["feeCreditAfter"] = held;

  InvoiceFigures figures;
  add_invoice_figures(pupil_account_input(book, student, with_payment), after.account, figures);
  return figures;
}

}  // namespace

Status settle_school_payment(const AppState& app, std::string_view org_id, const SaleReads& reads,
                             json::object& transaction) {
  const std::optional<std::string> student_id(text_member(transaction, "studentId"));
  if (!student_id) return {};
  // The invoices are read once, held: the account is read from the pupil's
  // records of that read and the invoices it changes are written back from it.
  return write_invoice_figures(
      app, org_id, kOwnedRecordFields, [&](const CollectionText& invoices) -> Result<InvoiceFigures> {
        OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> own_payments,
                             pupil_records(*reads.till_payments, org_id, *student_id, "studentId", kBookPaymentFields));
        OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> own_invoices,
                             pupil_records(invoices, org_id, *student_id, "studentId", kInvoiceAccountFields));
        OAK_ASSIGN_OR_RETURN(const FeeBook book,
                             read_pupil_fee_book(app, org_id, *student_id,
                                                 {.students = reads.students,
                                                  .till_payments = own_payments.get(),
                                                  .invoices = own_invoices.get()}));
        const IndexedMembers* student = find_student(book, *student_id);
        if (student == nullptr) return InvoiceFigures();
        return attach_term_figures(book, *student, transaction);
      });
}

}  // namespace oak
