// What a school's fee accounts are read from, read once from the store: its
// students, classes (with their fee history), fee invoices, school payments,
// graduation list and terms, and the account input of each pupil built from
// them (school/fee_balances/fee_account.hpp). Thread-safe; writes nothing.
// The pointers it gives point into the book: they live while it does.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"
#include "money/left_out.hpp"
#include "org_documents/org_document_texts.hpp"
#include "school/fee_balances/fee_account.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/typed_on_invoice.hpp"
#include "school/lookups/class_fee_history.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/school_term/academic_term.hpp"
#include "store/collection_text.hpp"

namespace oak {

// What the account rules read of a school payment, worked out once: for a
// book's payments, once for the book.
struct PaymentFacts {
  // signed_payment_amount in the school's currency; none: no usable rate converts it.
  std::optional<double> amount;
  std::string service;  // service_fee_type_of: empty for school-fee money
  bool in_current_term = false;
};

struct FeeBook {
  ReportingCurrency school;
  json::object settings;
  std::int64_t now = 0;
  // Every term the school has had from the earliest pupil's first to the
  // current one, oldest first (school_terms).
  std::vector<AcademicTerm> terms;
  // The school's students, read through the index of the members an account
  // reads (kStudentAccountFields): views of `student_text`.
  std::shared_ptr<const CollectionText> student_text;
  std::vector<IndexedMembers> students;
  json::array classes;
  // The school's fee invoices, read through the index of the members an
  // account reads (kInvoiceAccountFields): views of `invoice_text`.
  std::shared_ptr<const CollectionText> invoice_text;
  std::vector<IndexedMembers> invoices;
  // The school's till payments (is_school_cashier_payment), read through the
  // index of the members the payment rules read (kPaymentRuleFields and
  // `invoiceApplied`): views of `transaction_text`, made no value.
  std::shared_ptr<const CollectionText> transaction_text;
  std::vector<IndexedMembers> school_payments;
  // The facts of `school_payments`, in their order.
  std::vector<PaymentFacts> school_payment_facts;
  // The till records that name school fees but are of a type the books do
  // not post (an earlier release stored them): no money anywhere, read only
  // to tell what that release's till put into invoices (`unposted_of`, by
  // student id).
  std::vector<IndexedMembers> unposted_payments;
  std::unordered_map<std::string, std::vector<const IndexedMembers*>> unposted_of;
  std::unordered_map<std::string, const json::object*> class_by_id;
  std::unordered_map<std::string, std::vector<const IndexedMembers*>> invoices_of;  // by student id
  // A student's payments that count toward its account (flagged school
  // payments, refunds and withdrawals among them), by student id.
  std::unordered_map<std::string, std::vector<const IndexedMembers*>> payments_of;
  std::unordered_map<std::string, std::int64_t> graduated_at;                      // by student id
  // Each student's enrolment history, oldest first, by student id.
  std::unordered_map<std::string, std::vector<EnrolmentStep>> enrolment_of;
  // The classes deleted since pupils were charged their fees (the settings'
  // record of them), found through `class_by_id` beside the current ones.
  json::array retired_classes;
  // Set when the book holds one pupil's records only (read_pupil_fee_book).
  std::optional<std::string> pupil;
  // The ids of the school's terms: those it has had, its calendar's and
  // those recorded as begun.
  std::unordered_set<std::string> term_ids;
  // Where the terms the classes' fee histories name began (class_fee_history.hpp).
  FeeTermStarts fee_term_starts;
  // In a whole school's book, each class's fee for each of `terms`, by the
  // class's document (class_by_id's), worked out once for all its pupils.
  std::unordered_map<const json::object*, std::vector<double>> class_term_fees;

  const AcademicTerm& current_term() const { return terms.back(); }
  // The facts of `payment`, one of `school_payments`.
  const PaymentFacts& facts_of(const IndexedMembers& payment) const {
    return school_payment_facts[static_cast<std::size_t>(&payment - school_payments.data())];
  }
  // Whether `id` names a term of the school (without a calendar, one of its
  // term structure).
  bool names_term(std::string_view id) const;
  // Whether `id` names a term of the school that has not begun by `now`
  // (one of its calendar, or the next of its term structure).
  bool names_term_to_come(std::string_view id) const;
};

// The organisation's book at the program's time. Fails with the store's text
// when one of the collections cannot be read: no figure stands on a file that
// cannot be read.
Result<FeeBook> read_fee_book(const AppState& app, std::string_view org_id);
// The same with the students of a read the caller holds (the organisation's
// documents of the students' collection, kStudentAccountFields indexed among
// others), read once for both.
Result<FeeBook> read_fee_book(const AppState& app, std::string_view org_id, const OrgDocumentTexts& students);
// The book of one pupil: the school's settings, classes and terms, and of
// its students, fee invoices, till payments and graduation list only the
// pupil's records, for a figure or a change of that pupil alone (a sale, an
// invoice change). Fails as the read above.
Result<FeeBook> read_pupil_fee_book(const AppState& app, std::string_view org_id, std::string_view student_id);
// Reads of the school's students, till payments and fee invoices that a
// change holds: the book takes its records from them rather than reading the
// files again. Each must index the members the book reads
// (kStudentAccountFields, kBookPaymentFields, kInvoiceAccountFields); null:
// read from the store.
struct HeldReads {
  const CollectionText* students = nullptr;
  const CollectionText* till_payments = nullptr;
  const CollectionText* invoices = nullptr;
};
// The book of one pupil, as above, from the reads a change holds.
Result<FeeBook> read_pupil_fee_book(const AppState& app, std::string_view org_id, std::string_view student_id,
                                    const HeldReads& held);
// The pupil's records of `read` (the organisation's whose `owner_key`, which
// `read` indexes, names the pupil) as a read of their own indexing `fields`:
// a change that reads a whole collection to act on one pupil's records then
// indexes every other document only for their owner, and the book reads the
// pupil's from this read.
Result<std::shared_ptr<const CollectionText>> pupil_records(const CollectionText& read, std::string_view org_id,
                                                            std::string_view student_id, std::string_view owner_key,
                                                            std::span<const std::string_view> fields);

// How a pupil's account is asked for.
struct AccountQuery {
  // School-fee money the till is about to take, or, below 0, a refund it is
  // about to hand back.
  double additional_payment = 0;
  std::optional<std::string_view> exclude_transaction_id = std::nullopt;
  // A till payment of the pupil about to be stored, counted as it will be.
  const json::object* added_payment = nullptr;
  // An invoice of the pupil counted as cancelled: what a cancel would leave.
  std::optional<std::string_view> cancelled_invoice_id = std::nullopt;
  // The terms to read the account over in place of the book's, the last
  // the current one: a term to come and those before it, for the figures
  // it will begin with.
  const std::vector<AcademicTerm>* terms = nullptr;
};

struct PupilAccountInput {
  FeeAccountInput input;
  RecordsWithoutRate without_rate;  // payments no usable rate converts: left out
};

// The account input of `student` (a student document of the book).
PupilAccountInput pupil_account_input(const FeeBook& book, const IndexedMembers& student,
                                      const AccountQuery& query = {});

// The pupil's balance for the current term, by its account, with its labels;
// with an additional payment, what it would leave as credit counts as paid
// beyond the term's fees.
struct PupilBalance {
  FeeAccount account;
  StudentTermFeeBalance balance;
};
PupilBalance pupil_balance(const FeeBook& book, const IndexedMembers& student, const AccountQuery& query = {});

// The book's student with `student_id`; null when there is none.
const IndexedMembers* find_student(const FeeBook& book, std::string_view student_id);

// Every member of a student an account and its balance's labels read, for a
// reader of an index: a rule that comes to read another member must name it here.
inline constexpr std::string_view kStudentAccountFields[] = {
    "_id",       "classId",  "createdAt",  "status",       "statusChangedAt",   "updatedAt",
    "className", "firstName", "lastName", "studentNumber", "enrollmentHistory", "enrollmentDate"};

// Every member of a till payment the book's readers look at: the payment
// rules', what a service payment put into invoices, and the name of the
// pupil it was taken for (deleted_pupils_money.hpp).
inline constexpr auto kBookPaymentFields = [] {
  std::array<std::string_view, std::size(kPaymentRuleFields) + 2> fields{};
  std::copy(std::begin(kPaymentRuleFields), std::end(kPaymentRuleFields), fields.begin());
  fields[std::size(kPaymentRuleFields)] = "invoiceApplied";
  fields.back() = "studentName";
  return fields;
}();

// Whether `term_id` names a term of `settings` (its calendar, or the next of
// its term structure) that has not begun by `now_ms`.
bool names_term_to_come(const json::object* settings, std::string_view term_id, std::int64_t now_ms);

// Set by the program on an invoice whose figures were written while its
// term had yet to begin: once that term begins, they are written again
// (school/fees/invoice_payments.hpp).
inline constexpr std::string_view kFiguredToComeKey = "figuredToCome";

// Every member of a fee invoice an account reads, for a reader of an index:
// a rule that comes to read another member must name it here.
inline constexpr std::string_view kInvoiceAccountFields[] = {
    "studentId", "status",  "amount",  "paidAmount", "paidByHand", "settledAmount", "figuredPaid",
    "paymentIds", "termId", "termToCome", "createdAt", "dueDate", "feeType", "_id", kFiguredToComeKey};

// The paid amount typed on a stored invoice by hand (`paidByHand`, with what
// a device of the previous release typed on it since: typed_on_invoice.hpp).
// An invoice stored before that was kept: its paid amount less the till's
// part (`settledAmount`, else `legacy_till`, school/fee_balances/legacy_till_money.hpp).
template <MemberReader Invoice>
double typed_paid_of(const Invoice& invoice, double legacy_till = 0) {
  if (const std::optional<double> typed = invoice.number("paidByHand")) {
    return std::max(std::max(*typed, 0.0) + typed_since_written(invoice).value_or(0), 0.0);
  }
  const double paid = invoice.money("paidAmount");
  if (const std::optional<double> settled = invoice.number("settledAmount")) return std::max(paid - *settled, 0.0);
  return std::max(paid - legacy_till, 0.0);
}
inline double typed_paid_of(const json::object& invoice) { return typed_paid_of(ValueMembers(invoice)); }

// A stored invoice as an account reads it, placed among `terms` (the first
// it counts toward), its cancellation and tuition type noted.
template <MemberReader Invoice>
AccountInvoice account_invoice_of(const Invoice& invoice, const std::vector<AccountTerm>& terms,
                                  double legacy_till = 0);

// The same, read as the pupil's account in `book` reads it: one that none of
// `terms` takes is of a term to come when it names one (unless a calendar
// save dropped that term, `termToCome`: then it goes with the term it was
// raised in), else of no term when its term id names none of the school's.
template <MemberReader Invoice>
AccountInvoice book_invoice_of(const FeeBook& book, const Invoice& invoice, const std::vector<AccountTerm>& terms,
                               double legacy_till = 0);

// The student's text id, or none.
std::optional<std::string> student_id_of(const IndexedMembers& student);

}  // namespace oak
