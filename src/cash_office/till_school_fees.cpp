#include "cash_office/till_school_fees.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.hpp"
#include "core/side_effect_failure.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "money/cents.hpp"
#include "money/school_money.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/fee_snapshot.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

constexpr std::string_view kTermFigureKeys[] = {"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid",
                                                "termFeesRemaining"};

// Copies the term figures of `snapshot` onto `figures`.
void copy_term_figures(const json::object& snapshot, json::object& figures) {
  for (std::string_view key : kTermFigureKeys) {
    if (const json::value* value = snapshot.if_contains(key)) figures[key] = *value;
  }
}

// Writes `changes` onto the stored transaction; `stored` follows.
Status update_stored(const AppState& app, std::string_view org_id, json::object& stored, const json::object& changes) {
  const std::optional<std::string> id = id_member(stored, "_id");
  if (!id) return {};
  OAK_ASSIGN_OR_RETURN(stored, update_org_document(app, kCashierTransactions, org_id, *id, changes));
  return {};
}

// What the account's invoices hold (a cancelled one only what was typed on it, which no payment moves).
double invoiced_money(const FeeAccount& account) {
  double held = 0;
  for (double paid : account.invoice_paid) held += paid;
  return held;
}

}  // namespace

Result<std::optional<TillFeeTerm>> attach_term_figures(const AppState& app, std::string_view org_id,
                                                       const ReportingCurrency& school, json::object& transaction) {
  const std::optional<std::string> student_id(text_member(transaction, "studentId"));
  if (!student_id) return std::optional<TillFeeTerm>();
  const bool counts = counts_toward_term_fees(transaction) && !takes_money_back(transaction);
  const double additional = counts ? payment_magnitude_in(transaction, school).value_or(0.0) : 0.0;
  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, school_term_at(app, org_id, now_millis()));
  // One read of the account for the figures and the credit the payment starts from.
  OAK_ASSIGN_OR_RETURN(FeeBook read, read_pupil_fee_book(app, org_id, *student_id));
  auto book = std::make_shared<const FeeBook>(std::move(read));
  const IndexedMembers* student = find_student(*book, *student_id);
  if (student == nullptr) return std::optional<TillFeeTerm>();
  const std::optional<json::object> snapshot = fee_snapshot_of(*book, *student_id, {.additional_payment = additional});
  copy_term_figures(*snapshot, transaction);
  const FeeAccount before = pupil_balance(*book, *student).account;
  return std::optional<TillFeeTerm>(TillFeeTerm{.term = term,
                                                .from_invoices = snapshot->at("fromInvoices") == true,
                                                .credit_before = before.credit,
                                                .invoiced_before = invoiced_money(before),
                                                .book = std::move(book)});
}

Status settle_school_payment(const AppState& app, std::string_view org_id, const ReportingCurrency& school,
                             const std::optional<TillFeeTerm>& fee_term, json::object& stored) {
  const std::optional<std::string> student_id(text_member(stored, "studentId"));
  // The till checked the payment's rates before storing it, so it converts.
  const double signed_amount = signed_payment_amount(stored, school).value_or(0.0);
  if (!fee_term || !student_id || std::fabs(signed_amount) <= kFeeTolerance) return {};
  // One read of the account as the money left it: the payment taken on top
  // of the till's payments read before it.
  OAK_ASSIGN_OR_RETURN(const FeeBook book, fee_term->book != nullptr
                                               ? read_fee_book_after(app, org_id, *fee_term->book, stored)
                                               : read_pupil_fee_book(app, org_id, *student_id));
  const IndexedMembers* student = find_student(book, *student_id);
  // A student no longer listed has no account to settle.
  if (student == nullptr) return {};
  OAK_TRY(rederive_invoice_payments(app, org_id, book, *student_id));
  const FeeAccount after = pupil_balance(book, *student).account;

  json::object changes;
  const double into_invoices = round_to_cents(invoiced_money(after) - fee_term->invoiced_before);
  if (std::fabs(into_invoices) >= 0.005) changes["invoiceApplied"] = into_invoices;
  // What the payment left as the student's credit, or took from it.
  if (counts_toward_term_fees(stored)) {
    const double credit = round_to_cents(after.credit - fee_term->credit_before);
    if (std::fabs(credit) >= 0.005) changes["feeCredit"] = credit;
  }
  // The figures the receipt shows follow the money where it went.
  if (stored.contains("termFeesTotal")) copy_term_figures(*fee_snapshot_of(book, *student_id, {}), changes);
  if (changes.empty()) return {};
  return update_stored(app, org_id, stored, changes);
}

}  // namespace oak
