#include "school/fee_balances/students_with_balances.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lists/orderings.hpp"
#include "school/levels/education_level.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/settings/school_settings.hpp"
#include "school/lookups/student_names.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "json/member_splice.hpp"
#include "money/left_out.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// What the school's transactions give its students' balances, from one pass
// over them in list order: each student's paid sum for `term` (each sum adds
// its student's payments in the order term_balance_from_payments() adds
// them), each student's credit, and the school's fees collected in the term.
// A payment no usable rate converts is left out of each sum and counted there.
// The payment rules run on the index of the members they read: no
// transaction is made a value.
using PaidSums = std::unordered_map<std::string_view, TermPaidSum>;
struct PaymentSums {
  PaidSums paid;
  std::unordered_map<std::string, double> credits;  // by student, before the floor at 0
  std::optional<double> collected;                  // when asked for
  RecordsWithoutRate collected_without_rate;
};

// About what the two members add to a student's text, to size the answer once.
constexpr std::size_t kBalanceTextSize = 340;

Result<PaymentSums> payment_sums(const AppState& app, std::string_view org_id,
                                 const std::vector<std::string>& student_ids, const AcademicTerm& term,
                                 const ReportingCurrency& school, bool with_collected) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kPaymentRuleFields));
  PaymentSums sums;
  sums.paid.reserve(student_ids.size());
  for (const std::string& id : student_ids) sums.paid.emplace(id, TermPaidSum{});
  if (with_collected) sums.collected = 0.0;
  for_each_document(transactions.documents(), [&](const IndexedMembers& transaction) {
    // Collected as the dashboard counts it: every school payment of the term.
    if (with_collected && is_school_cashier_payment(transaction) && payment_in_term(transaction, term)) {
      *sums.collected += sums.collected_without_rate.amount(signed_payment_amount(transaction, school));
    }
    // A plain text id is read where it lies in the text, without a copy.
    const IndexedMember stored = transaction.member("studentId");
    const std::optional<std::string> other_form =
        stored.kind == IndexedMember::Kind::text ? std::nullopt : transaction.id("studentId");
    if (stored.kind != IndexedMember::Kind::text && !other_form) return;
    const std::string_view owner = other_form ? std::string_view(*other_form) : stored.text;
    if (const double credit = fee_credit_of(transaction); credit != 0) sums.credits[std::string(owner)] += credit;
    // The payment is tested as its owner's, and looked up only when it counts:
    // most are of other terms.
    const std::optional<TermPayment> payment = term_payment_amount(transaction, {owner, term, std::nullopt, &school});
    if (!payment) return;
    if (const auto found = sums.paid.find(owner); found != sums.paid.end()) found->second.add(*payment);
  });
  return sums;
}

// Every member of a student the balances read, the two they set among them.
constexpr std::string_view kStudentFields[] = {"lastName",       "firstName",  "_id",           "classId",
                                               "educationLevel", "feeBalance", "studentNumber", "className"};

// The student's level: its own when it is a text, else its class's.
std::string education_level_of(const IndexedMembers& student, const json::object* klass) {
  if (const std::optional<std::string_view> own = student.text("educationLevel")) {
    return normalize_education_level(own, "primary");
  }
  return normalize_education_level(klass != nullptr ? klass->if_contains("educationLevel") : nullptr, "primary");
}

// Each student's invoices of the term that count, summed by student id, and
// what the other uncancelled invoices still ask: the term leaves them out of
// every balance (earlier terms' arrears, invoices of no term).
using InvoiceSums = std::unordered_map<std::string, TermInvoiceSums>;
struct InvoiceBook {
  InvoiceSums of_term;
  double left_out_unpaid = 0;
};

// What an invoice still asks: its amount less what is paid, never below 0.
template <MemberReader Invoice>
double unpaid_of(const Invoice& invoice) {
  return std::max(invoice.money("amount") - invoice.money("paidAmount"), 0.0);
}

InvoiceBook invoice_book(const OrgDocumentTexts& invoices, const AcademicTerm& term) {
  const TermInvoiceTest term_test(term);
  InvoiceBook book;
  for_each_document(invoices.documents(), [&](const IndexedMembers& invoice) {
    if (!invoice.is_object()) return;
    const std::optional<std::string> owner = term_invoice_owner(invoice, term_test);
    if (!owner) {
      if (invoice.text("status") != "cancelled") book.left_out_unpaid += unpaid_of(invoice);
      return;
    }
    TermInvoiceSums& sum = book.of_term[*owner];
    sum.total += invoice.money("amount");
    sum.paid += invoice.money("paidAmount");
    sum.unpaid += unpaid_of(invoice);
  });
  return book;
}

// What every student's balance is read from, read once for the whole school.
// Filled in place: the class index and the paid sums point into it.
struct BalanceBook {
  AcademicTerm term;
  ReportingCurrency school;
  json::array classes;
  std::unordered_map<std::string, const json::object*> class_by_id;
  std::vector<std::string> student_ids;  // in the students' order
  PaymentSums payments;
  InvoiceBook invoices;
};

// `invoices`: the organisation's fee invoices as the caller read them, with
// kTermInvoiceFields indexed; null: read here.
Status read_balance_book(const AppState& app, std::string_view org_id, const OrgDocumentTexts& students,
                         const OrgDocumentTexts* invoices, BalanceBook& book) {
  OAK_ASSIGN_OR_RETURN(book.classes, list_org_documents(app, kSchoolClasses, org_id));
  book.class_by_id = index_by_id(book.classes);
  OAK_ASSIGN_OR_RETURN(book.term, school_term_at(app, org_id, now_millis()));
  OAK_ASSIGN_OR_RETURN(book.school, school_money(app, org_id));
  const CollectionText& read = *students.read;
  book.student_ids.reserve(students.positions.size());
  for (std::size_t position : students.positions) {
    book.student_ids.push_back(IndexedMembers(read.index(), read.text(), position).id("_id").value_or(""));
  }
  // The school's totals read what was collected too; the list does not.
  OAK_ASSIGN_OR_RETURN(book.payments,
                       payment_sums(app, org_id, book.student_ids, book.term, book.school, invoices != nullptr));
  if (invoices != nullptr) {
    book.invoices = invoice_book(*invoices, book.term);
    return {};
  }
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts read_invoices,
                       list_org_document_texts(app, kSchoolFeeInvoices, org_id, kTermInvoiceFields));
  book.invoices = invoice_book(read_invoices, book.term);
  return {};
}

const json::object* class_of(const IndexedMembers& student, const BalanceBook& book) {
  const std::optional<std::string> class_id = student.id("classId");
  if (!class_id) return nullptr;
  const auto found = book.class_by_id.find(*class_id);
  return found != book.class_by_id.end() ? found->second : nullptr;
}

// The student's term fees by the one rule: the invoices of the term when the
// student has any, else the class fee and the term's payments.
StudentTermFeeBalance balance_of(const IndexedMembers& student, const json::object* klass, std::size_t index,
                                 const BalanceBook& book) {
  const std::string& student_id = book.student_ids[index];
  PaymentBalanceRequest request;
  request.fee_per_term = klass != nullptr ? money_member(*klass, "feesPerTerm") : 0;
  request.student_id = student_id;
  request.labels.student_name = student_display_name(student);
  request.labels.student_number = student.text("studentNumber");
  request.labels.class_name = klass != nullptr ? text_member(*klass, "name") : std::nullopt;
  if (!request.labels.class_name) request.labels.class_name = student.text("className");
  StudentTermFeeBalance balance =
      [&] {
        if (const auto invoiced = book.invoices.of_term.find(student_id); invoiced != book.invoices.of_term.end()) {
          return term_balance_from_invoice_sums(invoiced->second, book.term, 0, request.labels);
        }
        return term_balance_from_paid_sum(request, book.term, book.payments.paid.at(student_id));
      }();
  if (const auto credit = book.payments.credits.find(student_id); credit != book.payments.credits.end()) {
    balance.credit = credit_from_sum(credit->second);
  }
  return balance;
}

}  // namespace

Result<JsonTextArray> students_with_balances(const AppState& app, std::string_view org_id) {
  // The students are ordered on their indexed names and answered as their
  // stored text with the two members set: none is made a value.
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts students,
                       list_org_document_texts(app, kSchoolStudents, org_id, kStudentFields));
  students.sort(kLastFirstNameAsc);
  BalanceBook book;
  OAK_TRY(read_balance_book(app, org_id, students, nullptr, book));
  const CollectionText& read = *students.read;

  // One text for the whole answer; the elements are views of it, taken once
  // it is complete (it may move while it grows).
  auto answer = std::make_shared<std::string>();
  std::size_t stored_size = 0;
  for (std::size_t position : students.positions) stored_size += read.document_text(position).size();
  answer->reserve(stored_size + students.positions.size() * kBalanceTextSize);
  std::vector<std::size_t> ends;
  ends.reserve(students.positions.size());
  std::string level_text, balance_text;
  for (std::size_t i = 0; i < students.positions.size(); ++i) {
    const std::string_view stored = read.document_text(students.positions[i]);
    const IndexedMembers student(read.index(), read.text(), students.positions[i]);
    if (!student.is_object()) {
      answer->append(stored);
      ends.push_back(answer->size());
      continue;
    }
    const json::object* klass = class_of(student, book);
    level_text.clear();
    append_json_string(level_text, education_level_of(student, klass));
    balance_text.clear();
    append_fee_balance_text(balance_text, balance_of(student, klass, i, book));
    const MemberToSet members[] = {{"educationLevel", student.member("educationLevel"), level_text},
                                   {"feeBalance", student.member("feeBalance"), balance_text}};
    append_with_members_set(*answer, stored, members);
    ends.push_back(answer->size());
  }

  return json_text_array_of(std::move(answer), ends);
}

Result<SchoolFeeTotals> school_fee_totals(const AppState& app, std::string_view org_id,
                                          const OrgDocumentTexts& invoices) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts students,
                       list_org_document_texts(app, kSchoolStudents, org_id, kStudentFields));
  BalanceBook book;
  OAK_TRY(read_balance_book(app, org_id, students, &invoices, book));
  const CollectionText& read = *students.read;
  SchoolFeeTotals totals{.outstanding = book.invoices.left_out_unpaid,
                         .collected = book.payments.collected.value_or(0),
                         .records_without_rate = book.payments.collected_without_rate.count()};
  std::unordered_set<std::string_view> listed;
  for (std::size_t i = 0; i < students.positions.size(); ++i) {
    const IndexedMembers student(read.index(), read.text(), students.positions[i]);
    if (!student.is_object()) continue;
    listed.insert(book.student_ids[i]);
    totals.outstanding += balance_of(student, class_of(student, book), i, book).remaining_balance;
  }
  // The term's invoices of a student the school no longer lists are owed all the same.
  for (const auto& [owner, sums] : book.invoices.of_term) {
    if (!listed.contains(owner)) totals.outstanding += sums.unpaid;
  }
  return totals;
}

}  // namespace oak
