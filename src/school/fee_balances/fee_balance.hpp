// One student's fee figures for one term, as its fee account gives them, and
// the tests that decide which invoices and payments belong to a term. Pure
// functions; thread-safe.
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
#include "school/fee_balances/fee_account.hpp"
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
  double remaining_balance = 0;  // all the pupil owes, earlier terms' arrears included
  double arrears = 0;            // the part of it that is not the term's
  // What the school holds for the student that no charge took, over every
  // term; never counted as owed.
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
  member("arrears", balance.arrears);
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

// The term an invoice is tested against.
struct TermInvoiceTest {
  explicit TermInvoiceTest(const AcademicTerm& term) : term(term) {}
  const AcademicTerm& term;
};

// The balance of the pupil's account for its current term `term`: the term's
// charges and what of them is paid, and the whole of what is owed (earlier
// terms' arrears among it) as what remains.
StudentTermFeeBalance term_balance_from_account(const FeeAccount& account, const AcademicTerm& term,
                                                const StudentLabels& labels, std::int64_t records_without_rate);

// Every member of a cash-office transaction the payment rules below read, for
// a caller that runs them on an index: a rule that comes to read another
// member must name it here (a read of an unindexed member asserts). The ones
// read most come first, as a member is found by its place in this list.
inline constexpr std::string_view kPaymentRuleFields[] = {
    "isSchoolPayment", "studentId", "paymentTypeId",  "paymentType",  "schoolTermId",
    "schoolTermLabel", "createdAt", "schoolCurrency", "amountInSchoolCurrency",
    "amount",          "currency",  "exchangeRateToUsd", "type",      "_id"};

// An invoice counts toward a term by its `termId` when it has one; without
// one, only when it was raised (`createdAt`) or falls due (`dueDate`) within
// the term's dates, so another year's term of the same name never counts. A
// payment counts by its `schoolTermId` (the term's id, or one of the same
// number naming the term's year); without one, by `createdAt` within the
// term's dates, else by a `schoolTermLabel` naming the term and its year.
template <MemberReader Invoice>
bool invoice_in_term(const TermInvoiceTest& term, const Invoice& invoice);
inline bool invoice_in_term(const AcademicTerm& term, const json::object& invoice) {
  return invoice_in_term(TermInvoiceTest(term), ValueMembers(invoice));
}
template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const AcademicTerm& term);
// A term as payments are tested against it, the years it touches worked out
// once: for a rule that tests many payments against one term.
struct TermPaymentTest {
  explicit TermPaymentTest(const AcademicTerm& term);
  const AcademicTerm& term;
  std::vector<std::string> years;  // at most three, from its start's
};
template <MemberReader Transaction>
bool payment_in_term(const Transaction& transaction, const TermPaymentTest& term);

bool is_school_fee_payment_type(std::optional<std::string_view> id, std::optional<std::string_view> name);
// The till's types, as the books post them: money in ("sale", "deposit") or
// out ("refund", "withdrawal"), compared exactly. A record of any other type
// (an earlier release stored them) posts nothing, so no figure counts it.
bool is_till_money_type(std::optional<std::string_view> type);
// False for transport and uniform payments, which do not reduce the term fee.
template <MemberReader Transaction>
bool counts_toward_term_fees(const Transaction& transaction);
// A till record of school money: flagged as such or of a school fee's
// payment type (names_school_fees), and of a type the books post.
template <MemberReader Transaction>
bool names_school_fees(const Transaction& transaction);
template <MemberReader Transaction>
bool is_school_cashier_payment(const Transaction& transaction);
// The invoices a service payment pays, by their `feeType`: "transport" for a
// transport payment, "uniform" for a uniform one.
template <MemberReader Transaction>
std::string service_fee_type_of(const Transaction& transaction);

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
