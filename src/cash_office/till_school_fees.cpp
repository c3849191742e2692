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
#include "school/fees/apply_payment.hpp"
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

// What the student owed, and of it the arrears of earlier terms, before the
// payment: the receipt shows what the payment paid of each beside the
// figures it left (`termFeesRemaining`, `termArrears`).
void note_owed_before(const StudentTermFeeBalance& before, json::object& transaction) {
  transaction["feeOwedBefore"] = round_to_cents(before.remaining_balance);
  transaction["termArrearsBefore"] = round_to_cents(before.arrears);
}

// Writes `changes` onto the stored transaction; `stored` follows.
Status update_stored(const AppState& app, std::string_view org_id, json::object& stored, const json::object& changes) {
  const std::optional<std::string> id = id_member(stored, "_id");
  if (!id) return {};
  OAK_ASSIGN_OR_RETURN(stored, update_org_document(app, kCashierTransactions, org_id, *id, changes));
  return {};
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
  OAK_ASSIGN_OR_RETURN(FeeBook read, read_fee_book(app, org_id));
  auto book = std::make_shared<const FeeBook>(std::move(read));
  const IndexedMembers* student = find_student(*book, *student_id);
  if (student == nullptr) return std::optional<TillFeeTerm>();
  const std::optional<json::object> snapshot = fee_snapshot_of(*book, *student_id, {.additional_payment = additional});
  copy_term_figures(*snapshot, transaction);
  const PupilBalance before = pupil_balance(*book, *student);
  note_owed_before(before.balance, transaction);
  const double credit_before = before.account.credit;
  return std::optional<TillFeeTerm>(TillFeeTerm{.term = term,
                                                .from_invoices = snapshot->at("fromInvoices") == true,
                                                .credit_before = credit_before,
                                                .book = std::move(book)});
}

Status settle_school_payment(const AppState& app, std::string_view org_id, const ReportingCurrency& school,
                             const std::optional<TillFeeTerm>& fee_term, json::object& stored) {
  const std::optional<std::string> student_id(text_member(stored, "studentId"));
  // The till checked the payment's rates before storing it, so it converts.
  const double signed_amount = signed_payment_amount(stored, school).value_or(0.0);
  if (!fee_term || !student_id || std::fabs(signed_amount) <= kFeeTolerance) return {};
  const std::optional<std::string> payment_id = id_member(stored, "_id");
  const bool refund = text_member(stored, "type") == "refund";
  // A withdrawal is cash taken out of the till, not a student's money.
  if (signed_amount < 0 && !refund) return {};
  // Transport and uniform money pays invoices only; fee money the rest of the account.
  const bool fee_money = counts_toward_term_fees(stored);
  PaymentToInvoices payment{.org_id = org_id,
                            .student_id = *student_id,
                            .amount = std::fabs(signed_amount),
                            .payment_id = payment_id,
                            .term = fee_term->term};

  const double held_before = fee_term->credit_before;
  double into_invoices = 0;  // what went into invoices (a refund: what came off them, negative)
  if (!refund) {
    const Result<PaymentApplication> applied = apply_payment_to_invoices(app, payment);
    if (!applied) {
      report_side_effect_failure("finance", "invoice apply failed", applied.error());
    } else {
      into_invoices = applied->applied;
    }
  } else {
    // Money handed back comes off the credit first, then off the invoices it was paid into.
    if (fee_money) payment.amount -= std::min(held_before, payment.amount);
    if (payment.amount > kFeeTolerance) {
      if (auto returned = return_payment_from_invoices(app, payment); !returned) {
        report_side_effect_failure("finance", "invoice refund failed", returned.error());
      } else {
        into_invoices = -returned->applied;
      }
    }
  }

  json::object changes;
  if (std::fabs(into_invoices) >= 0.005) changes["invoiceApplied"] = round_to_cents(into_invoices);
  // The account counts a service's money by what it put into invoices, so
  // that is stored before the account is read again; fee money counts whole,
  // and is stored with the figures below in one write.
  if (!fee_money && !changes.empty()) {
    OAK_TRY(update_stored(app, org_id, stored, changes));
    changes.clear();
  }
  // One read of the account as the money left it: of the invoices it went
  // into, the payment taken on top of the till's payments read before it.
  OAK_ASSIGN_OR_RETURN(const FeeBook book, fee_term->book != nullptr
                                               ? read_fee_book_after(app, org_id, *fee_term->book, stored)
                                               : read_fee_book(app, org_id));
  const IndexedMembers* student = find_student(book, *student_id);
  // A student no longer listed keeps only what went into its invoices.
  if (student != nullptr) {
    const PupilBalance after = pupil_balance(book, *student);
    // What the payment left as the student's credit, or took from it.
    if (fee_money) {
      const double credit = round_to_cents(after.account.credit - held_before);
      if (std::fabs(credit) >= 0.005) changes["feeCredit"] = credit;
    }
    if (stored.contains("feeOwedBefore")) changes["termArrears"] = round_to_cents(after.balance.arrears);
    // The figures the receipt shows follow the money where it went.
    if (stored.contains("termFeesTotal")) copy_term_figures(*fee_snapshot_of(book, *student_id, {}), changes);
  }
  if (changes.empty()) return {};
  return update_stored(app, org_id, stored, changes);
}

}  // namespace oak
