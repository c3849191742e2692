// One student's fee figures for one term, from fee invoices or from the class
// fee and the cash-office payments, and the tests that decide which invoices
// and payments belong to a term. Pure functions; thread-safe.
//
// The payment rules run on any member reader (json/member_readers.hpp): on a
// value, or on a read's index that names the members they read
// (kPaymentRuleFields).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "money/conversion.hpp"
#include "money/left_out.hpp"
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
  // What the school holds for the student that no fee took (the credit its
  // payments left), over every term; never counted as owed.
  double credit = 0;
  std::int64_t percent_paid = 0;
  // The term's payments no usable rate converts into the school's currency:
  // left out of what was paid, never taken at par (money/left_out.hpp).
  std::int64_t records_without_rate = 0;
  std::optional<std::string> class_name;
  std::optional<std::string> student_name;
  std::optional<std::string> student_number;
  bool has_class_fees = false;
  bool from_invoices = false;
};

// Calls `member(key, value)` for each member of the balance, in its stored
// key order, absent texts left out; `value` is a std::string_view, a double,
// a std::int64_t or a bool. The balance's value and its text are made by it.
template <class Member>
void for_each_fee_balance_member(const StudentTermFeeBalance& balance, Member&& member) {
  member("termId", std::string_view(balance.term_id));
  member("termLabel", std::string_view(balance.term_label));
  member("termShortLabel", std::string_view(balance.term_short_label));
  member("feesPerTerm", balance.fees_per_term);
  member("paidThisTerm", balance.paid_this_term);
  member("remainingBalance", balance.remaining_balance);
  member("credit", balance.credit);
  member("percentPaid", balance.percent_paid);
  if (balance.class_name) member("className", std::string_view(*balance.class_name));
  if (balance.student_name) member("studentName", std::string_view(*balance.student_name));
  if (balance.student_number) member("studentNumber", std::string_view(*balance.student_number));
  member("hasClassFees", balance.has_class_fees);
  member("fromInvoices", balance.from_invoices);
  if (balance.records_without_rate > 0) member(kRecordsWithoutRateKey, balance.records_without_rate);
}

// The balance as a value. In `storage` (the default heap when empty): a
// caller that adds it to a document passes the document's, so it is moved
// in, not copied.
json::object fee_balance_json(const StudentTermFeeBalance& balance, json::storage_ptr storage = {});

// Appends the compact text write_json() gives fee_balance_json(balance), for
// an answer written as text, without making the value.
void append_fee_balance_text(std::string& out, const StudentTermFeeBalance& balance);

// The texts a balance carries besides its figures.
struct StudentLabels {
  std::optional<std::string> class_name;
  std::optional<std::string> student_name;
  std::optional<std::string> student_number;
};

// A student's term fees follow one rule: the student's fee invoices of the
// term when there are any (bus and uniform invoices too), else the class fee
// and the term's school payments. Every figure of a student's or a school's
// outstanding fees (the receipt, the balances list, the fee figures) applies it.

// What one student's invoices of a term add up to.
struct TermInvoiceSums {
  double total = 0;
  double paid = 0;
  double unpaid = 0;  // each invoice's amount less its paid part, never below 0
};

// Every member of a fee invoice the invoice rules below read, for a caller
// that runs them on an index.
inline constexpr std::string_view kTermInvoiceFields[] = {"studentId", "status",    "termId",    "termLabel",
                                                          "dueDate",   "createdAt", "amount",    "paidAmount"};

// A term with its labels in lower case, for a pass that tests many invoices
// against it: the labels are lowered once, not for each invoice.
struct TermInvoiceTest {
  explicit TermInvoiceTest(const AcademicTerm& term);
  const AcademicTerm& term;
  std::string lower_label;
  std::string lower_short_label;
};

// The student the invoice bills when it counts toward `term` (it is not
// cancelled and belongs to the term); none otherwise.
template <MemberReader Invoice>
std::optional<std::string> term_invoice_owner(const Invoice& invoice, const TermInvoiceTest& term);

// The balance of invoices of the term that add up to `sums`.
StudentTermFeeBalance term_balance_from_invoice_sums(const TermInvoiceSums& sums, const AcademicTerm& term,
                                                     double additional_payment, const StudentLabels& labels);

// The invoices of `student_id` that count toward `term`; none when no invoice
// counts (the figures then come from the payments).
std::optional<StudentTermFeeBalance> term_balance_from_invoices(const json::array& invoices,
                                                                std::string_view student_id, const AcademicTerm& term,
                                                                double additional_payment, const StudentLabels& labels);

// Every member of a cash-office transaction the payment rules below read, for
// a caller that runs them on an index: a rule that comes to read another
// member must name it here (a read of an unindexed member asserts). The ones
// read most come first, as a member is found by its place in this list.
inline constexpr std::string_view kPaymentRuleFields[] = {
    "isSchoolPayment", "studentId", "paymentTypeId",  "paymentType",  "schoolTermId",
    "schoolTermLabel", "createdAt", "schoolCurrency", "amountInSchoolCurrency",
    "amount",          "currency",  "exchangeRateToUsd", "type",      "_id", "feeCredit"};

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

// A school payment's `feeCredit`: the part of it no fee took, kept as the
// student's credit, in the school's currency (negative: the credit a refund
// handed back); 0 when it carries none.
template <MemberReader Transaction>
double fee_credit_of(const Transaction& transaction) {
  return transaction.flag("isSchoolPayment") ? transaction.money("feeCredit") : 0.0;
}
// A student's credit from what its payments' credits add up to: never below 0.
inline double credit_from_sum(double sum) { return sum > 0 ? sum : 0.0; }

// The payments of one student that count toward one term.
struct TermPaymentFilter {
  std::string_view student_id;
  const AcademicTerm& term;
  std::optional<std::string_view> exclude_transaction_id;
  const ReportingCurrency* school = nullptr;  // none: amounts as stored
};

// What a payment that counts toward the term adds to its student's paid sum:
// its signed amount (in the school's currency when one is given) less what it
// left as the student's credit; none when no usable rate converts it, so the
// sum leaves it out and counts it (RecordsWithoutRate::amount).
struct TermPayment {
  std::optional<double> amount;
};

// What `transaction` adds to the student's paid sum for the term, or nothing
// when it is not a school payment of that student that counts toward that term.
template <MemberReader Transaction>
std::optional<TermPayment> term_payment_amount(const Transaction& transaction, const TermPaymentFilter& filter);

// What a student's counted payments of a term add up to, and how many of them
// no usable rate converts (left out of the sum).
struct TermPaidSum {
  double paid = 0;
  RecordsWithoutRate without_rate;
  void add(const TermPayment& payment) { paid += without_rate.amount(payment.amount); }
};

// The balance of `request` for `term` whose counted payments add up to
// `paid` (its `transactions` are not read): for a caller that sums many
// students' payments in one pass, each student's in list order as
// term_balance_from_payments() adds them.
StudentTermFeeBalance term_balance_from_paid_sum(const PaymentBalanceRequest& request, const AcademicTerm& term,
                                                 const TermPaidSum& paid);

template <MemberReader Invoice>
bool invoice_in_term(const TermInvoiceTest& term, const Invoice& invoice);
inline bool invoice_in_term(const AcademicTerm& term, const json::object& invoice) {
  return invoice_in_term(TermInvoiceTest(term), ValueMembers(invoice));
}
template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const AcademicTerm& term);

bool is_school_fee_payment_type(std::optional<std::string_view> id, std::optional<std::string_view> name);
// False for transport and uniform payments, which do not reduce the term fee.
template <MemberReader Transaction>
bool counts_toward_term_fees(const Transaction& transaction);
template <MemberReader Transaction>
bool is_school_cashier_payment(const Transaction& transaction);

// A refund or a withdrawal takes money back: its magnitude counts negative.
template <MemberReader Transaction>
bool takes_money_back(const Transaction& transaction) {
  std::optional<std::string_view> type = transaction.text("type");
  return type && (*type == "refund" || *type == "withdrawal");
}
inline bool takes_money_back(const json::object& transaction) { return takes_money_back(ValueMembers(transaction)); }
template <MemberReader Transaction>
double signed_payment_amount(const Transaction& transaction);
// As signed_payment_amount, in the school's currency (money/school_money.hpp);
// none for a payment no usable rate converts, which a figure leaves out and
// counts (money/left_out.hpp).
template <MemberReader Transaction>
std::optional<double> signed_payment_amount(const Transaction& transaction, const ReportingCurrency& school);

// The same rules on a value.
inline bool payment_in_term(const json::object& transaction, const AcademicTerm& term) {
  return payment_in_term(ValueMembers(transaction), term);
}
inline bool counts_toward_term_fees(const json::object& transaction) {
  return counts_toward_term_fees(ValueMembers(transaction));
}
inline bool is_school_cashier_payment(const json::object& transaction) {
  return is_school_cashier_payment(ValueMembers(transaction));
}
inline double signed_payment_amount(const json::object& transaction) {
  return signed_payment_amount(ValueMembers(transaction));
}
inline std::optional<double> signed_payment_amount(const json::object& transaction, const ReportingCurrency& school) {
  return signed_payment_amount(ValueMembers(transaction), school);
}

}  // namespace oak
