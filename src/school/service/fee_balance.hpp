// One student's fee figures for one term, from fee invoices or from the class
// fee and the cash-office payments, and the tests that decide which invoices
// and payments belong to a term. Pure functions; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "money/conversion.hpp"
#include "school/school_term/academic_term.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"

namespace oak {

struct StudentTermFeeBalance {
  std::string term_id;
  std::string term_label;
  std::string term_short_label;
  double fees_per_term = 0;
  double paid_this_term = 0;
  double remaining_balance = 0;
  std::int64_t percent_paid = 0;
  std::optional<std::string> class_name;
  std::optional<std::string> student_name;
  std::optional<std::string> student_number;
  bool has_class_fees = false;
  bool from_invoices = false;
};

// The balance in its stored key order; absent texts are left out.
json::object fee_balance_json(const StudentTermFeeBalance& balance);

// The texts a balance carries besides its figures.
struct StudentLabels {
  std::optional<std::string> class_name;
  std::optional<std::string> student_name;
  std::optional<std::string> student_number;
};

// The invoices of `student_id` that are not cancelled and belong to `term`;
// none when no invoice counts (the figures then come from the payments).
std::optional<StudentTermFeeBalance> term_balance_from_invoices(const json::array& invoices,
                                                                std::string_view student_id, const AcademicTerm& term,
                                                                double additional_payment, const StudentLabels& labels);

struct PaymentBalanceRequest {
  double fee_per_term = 0;
  // The cash-office transactions to consider; they may be all of them or, for
  // speed, the ones of this student only.
  const std::vector<const json::object*>* transactions = nullptr;
  std::string_view student_id;
  std::optional<AcademicTerm> term;  // none: the three-term year at the current time
  double additional_payment = 0;
  std::optional<std::string_view> exclude_transaction_id;
  StudentLabels labels;
  // The school's currency: each payment is converted into it before adding.
  const ReportingCurrency* school = nullptr;
};

StudentTermFeeBalance term_balance_from_payments(const PaymentBalanceRequest& request);

bool invoice_in_term(const AcademicTerm& term, const json::object& invoice);
bool payment_in_term(const json::object& transaction, const AcademicTerm& term);

bool is_school_fee_payment_type(std::optional<std::string_view> id, std::optional<std::string_view> name);
// False for transport and uniform payments, which do not reduce the term fee.
bool counts_toward_term_fees(const json::object& transaction);
bool is_school_cashier_payment(const json::object& transaction);

// A refund or a withdrawal takes money back: its magnitude counts negative.
template <MemberReader Transaction>
bool takes_money_back(const Transaction& transaction) {
  std::optional<std::string_view> type = transaction.text("type");
  return type && (*type == "refund" || *type == "withdrawal");
}
inline bool takes_money_back(const json::object& transaction) { return takes_money_back(ValueMembers(transaction)); }
double signed_payment_amount(const json::object& transaction);
// As signed_payment_amount, in the school's currency (money/school_money.hpp).
double signed_payment_amount(const json::object& transaction, const ReportingCurrency& school);

}  // namespace oak
