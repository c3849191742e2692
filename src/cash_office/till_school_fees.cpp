#include "cash_office/till_school_fees.hpp"

#include <algorithm>
#include <cmath>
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
#include "school/fee_balances/fee_snapshot.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

constexpr std::string_view kTermFigureKeys[] = {"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid",
                                                "termFeesRemaining"};

// The term figures of `student_id` with `additional` counted in, copied onto
// `transaction`; the snapshot, or none for no such student.
Result<std::optional<json::object>> take_figures(const AppState& app, std::string_view org_id,
                                                 std::string_view student_id, double additional,
                                                 const AcademicTerm& term, json::object& figures) {
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> snapshot,
                       build_fee_snapshot_in_term(app, org_id, student_id, additional, std::nullopt, term));
  if (!snapshot) return snapshot;
  for (std::string_view key : kTermFigureKeys) {
    if (const json::value* value = snapshot->if_contains(key)) figures[key] = *value;
  }
  return snapshot;
}

// Writes `changes` onto the stored transaction; `stored` follows.
Status update_stored(const AppState& app, std::string_view org_id, json::object& stored, const json::object& changes) {
  const std::optional<std::string> id = id_member(stored, "_id");
  if (!id) return {};
  OAK_ASSIGN_OR_RETURN(stored, update_org_document(app, kCashierTransactions, org_id, *id, changes));
  return {};
}

// The term figures as the settled money leaves them, stored in place of those
// taken before the payment was.
Status retake_term_figures(const AppState& app, std::string_view org_id, const TillFeeTerm& fee_term,
                           std::string_view student_id, json::object& stored) {
  if (!stored.contains("termFeesTotal")) return {};
  json::object figures;
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> snapshot,
                       take_figures(app, org_id, student_id, 0, fee_term.term, figures));
  if (!snapshot) return {};
  return update_stored(app, org_id, stored, figures);
}

// What the student's payments hold as credit, counted from them.
Result<double> credit_held(const AppState& app, std::string_view org_id, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(const json::array transactions, list_org_documents(app, kCashierTransactions, org_id));
  double sum = 0;
  for (const json::value& transaction : transactions) {
    const json::object* object = transaction.if_object();
    if (object != nullptr && id_member(*object, "studentId") == student_id) sum += fee_credit_of(ValueMembers(*object));
  }
  return credit_from_sum(sum);
}

// Of a payment billed by the class fee: what it paid beyond the fee still owed.
double beyond_class_fee(const json::object& stored, double amount) {
  const double over = money_member(stored, "termFeesPaid") - money_member(stored, "termFeesTotal");
  return std::clamp(over, 0.0, amount);
}

}  // namespace

Result<std::optional<TillFeeTerm>> attach_term_figures(const AppState& app, std::string_view org_id,
                                                       const ReportingCurrency& school, json::object& transaction) {
  const std::optional<std::string> student_id(text_member(transaction, "studentId"));
  if (!student_id) return std::optional<TillFeeTerm>();
  const bool counts = counts_toward_term_fees(transaction) && !takes_money_back(transaction);
  const double additional = counts ? payment_magnitude_in(transaction, school).value_or(0.0) : 0.0;
  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, school_term_at(app, org_id, now_millis()));
  json::object figures;
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> snapshot,
                       take_figures(app, org_id, *student_id, additional, term, figures));
  if (!snapshot) return std::optional<TillFeeTerm>();
  for (auto& [key, value] : figures) transaction[key] = std::move(value);
  return std::optional<TillFeeTerm>(TillFeeTerm{term, snapshot->at("fromInvoices") == true});
}

Status settle_school_payment(const AppState& app, std::string_view org_id, const ReportingCurrency& school,
                             const std::optional<TillFeeTerm>& fee_term, json::object& stored) {
  const std::optional<std::string> student_id(text_member(stored, "studentId"));
  // The till checked the payment's rates before storing it, so it converts.
  const double signed_amount = signed_payment_amount(stored, school).value_or(0.0);
  if (!student_id || std::fabs(signed_amount) <= kFeeTolerance) return {};
  const std::optional<std::string> payment_id = id_member(stored, "_id");
  const bool refund = text_member(stored, "type") == "refund";
  // A withdrawal is cash taken out of the till, not a student's money.
  if (signed_amount < 0 && !refund) return {};
  const bool fee_money = fee_term && counts_toward_term_fees(stored);
  PaymentToInvoices payment{.org_id = org_id,
                            .student_id = *student_id,
                            .amount = std::fabs(signed_amount),
                            .payment_id = payment_id,
                            .term = fee_term ? std::optional<AcademicTerm>(fee_term->term) : std::nullopt};

  double credit = 0;  // what the payment leaves as the student's credit, or takes from it
  if (!refund) {
    const Result<PaymentApplication> applied = apply_payment_to_invoices(app, payment);
    if (!applied) {
      report_side_effect_failure("finance", "invoice apply failed", applied.error());
      return {};
    }
    // Without a term fee set there is nothing to pass: the money waits for the fee.
    if (fee_money && money_member(stored, "termFeesTotal") > 0) {
      credit = fee_term->from_invoices ? applied->unapplied.value_or(0) : beyond_class_fee(stored, payment.amount);
    }
  } else {
    // Money handed back comes off the credit first, then off the invoices it was paid into.
    if (fee_money) {
      OAK_ASSIGN_OR_RETURN(const double held, credit_held(app, org_id, *student_id));
      credit = -std::min(held, payment.amount);
    }
    payment.amount += credit;
    if (payment.amount > kFeeTolerance) {
      if (auto returned = return_payment_from_invoices(app, payment); !returned) {
        report_side_effect_failure("finance", "invoice refund failed", returned.error());
      }
    }
  }

  credit = round_to_cents(credit);
  const bool keeps_credit = std::fabs(credit) >= 0.005;
  if (keeps_credit) OAK_TRY(update_stored(app, org_id, stored, json::object{{"feeCredit", credit}}));
  // The figures the receipt shows follow the money where it went.
  if (fee_term && (keeps_credit || refund)) return retake_term_figures(app, org_id, *fee_term, *student_id, stored);
  return {};
}

}  // namespace oak
