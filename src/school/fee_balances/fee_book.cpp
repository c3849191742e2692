#include "school/fee_balances/fee_book.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/service_payment_money.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/lookups/student_names.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

template <MemberReader Document>
std::optional<std::int64_t> instant_member(const Document& document, std::string_view key) {
  const std::optional<std::string_view> text = document.text(key);
  if (!text) return std::nullopt;
  return document_date_to_millis(*text);
}
std::optional<std::int64_t> instant_member(const json::object& document, std::string_view key) {
  return instant_member(ValueMembers(document), key);
}

// The pupil's enrolment history as the program recorded it; for a student
// stored without one (written by hand or by another build), the one it would
// be given: in its class from it entered, a leaver from its recorded change
// of status, never from `updatedAt`.
std::vector<EnrolmentStep> enrolment_of(const IndexedMembers& student) {
  const IndexedMember history = student.member(kEnrolmentHistoryKey);
  json::value stored = history.kind == IndexedMember::Kind::json ? history.value() : json::value();
  if (!stored.is_array()) {
    json::object facts;
    for (std::string_view key : {"classId", "status", "enrollmentDate", "createdAt"}) {
      const IndexedMember member = student.member(key);
      if (member.kind != IndexedMember::Kind::absent) facts[key] = member.value();
    }
    stored = history_without_one(facts, student.text("statusChangedAt"));
  }
  std::vector<EnrolmentStep> steps = enrolment_steps(stored);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const EnrolmentStep& a, const EnrolmentStep& b) { return a.from < b.from; });
  return steps;
}

// The step that decides the pupil's charge for `term`: the one in force when
// the term began, when it was active; else, for a pupil who became active
// during the term, the first active step in it. None: not charged.
const EnrolmentStep* charging_step(const std::vector<EnrolmentStep>& steps, const AcademicTerm& term) {
  const EnrolmentStep* at_start = nullptr;
  for (const EnrolmentStep& step : steps) {
    if (step.from > term.start_ms) break;
    at_start = &step;
  }
  if (at_start != nullptr && at_start->active) return at_start;
  for (const EnrolmentStep& step : steps) {
    if (step.from > term.start_ms && step.from <= term.end_ms && step.active) return &step;
  }
  return nullptr;
}

bool is_withdrawal(const IndexedMembers& transaction) {
  return transaction.text("type") == std::optional<std::string_view>("withdrawal");
}

// Every member of a till payment the book's readers look at: the payment
// rules' and what a service payment put into invoices.
constexpr auto kBookPaymentFields = [] {
  std::array<std::string_view, std::size(kPaymentRuleFields) + 1> fields{};
  std::copy(std::begin(kPaymentRuleFields), std::end(kPaymentRuleFields), fields.begin());
  fields.back() = "invoiceApplied";
  return fields;
}();

}  // namespace

double class_fee_at(const json::object& klass, std::int64_t instant) {
  double fee = money_member(klass, "feesPerTerm");
  const json::value* history = klass.if_contains("feeHistory");
  if (history == nullptr || !history->is_array()) return fee;
  // Entries are kept in the order they were set; one without a readable
  // `from` stood from the start.
  for (const json::value& entry : history->get_array()) {
    const json::object* object = entry.if_object();
    if (object == nullptr) continue;
    const std::optional<std::int64_t> from = instant_member(*object, "from");
    if (from && *from > instant) break;
    fee = money_member(*object, "feesPerTerm");
  }
  return fee;
}

double term_class_fee(const json::object& klass, const AcademicTerm& term) {
  // A class deleted before the term began charged nothing for it.
  const std::optional<std::int64_t> retired = instant_member(klass, "retiredAt");
  if (retired && *retired < term.start_ms) return 0.0;
  return class_fee_at(klass, term.start_ms);
}

std::optional<std::string> student_id_of(const IndexedMembers& student) { return student.id("_id"); }

template <MemberReader Invoice>
AccountInvoice account_invoice_of(const Invoice& invoice, const std::vector<AccountTerm>& terms) {
  AccountInvoice entry;
  entry.id = invoice.id("_id").value_or("");
  entry.amount = invoice.money("amount");
  entry.paid = invoice.money("paidAmount");
  entry.settled = settled_amount_of(invoice);
  entry.cancelled = invoice.text("status") == std::optional<std::string_view>("cancelled");
  entry.tuition = invoice.text("feeType") == std::optional<std::string_view>("tuition");
  entry.due_date = std::string(invoice.text("dueDate").value_or(""));
  for (std::size_t k = 0; k < terms.size(); ++k) {
    if (invoice_in_term(TermInvoiceTest(terms[k].term), invoice)) {
      entry.term = k;
      break;
    }
  }
  return entry;
}
template AccountInvoice account_invoice_of(const ValueMembers&, const std::vector<AccountTerm>&);
template AccountInvoice account_invoice_of(const IndexedMembers&, const std::vector<AccountTerm>&);

namespace {

// Where a book's students and till payments come from: a read of the
// students, the till's payments read from the store; or a book read before
// and a payment stored since, the last of the school's.
struct BookSource {
  const OrgDocumentTexts* students = nullptr;
  const FeeBook* before = nullptr;
  std::shared_ptr<const AddedPayment> added;
};

// The book of the source's students (the organisation's), the rest read from the store.
Result<FeeBook> book_of(const AppState& app, std::string_view org_id, const BookSource& source) {
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  OAK_ASSIGN_OR_RETURN(ReportingCurrency school, school_money(app, org_id));
  OAK_ASSIGN_OR_RETURN(json::array classes, list_org_documents(app, kSchoolClasses, org_id));
  // Moved in whole, each with the arena it was read into: an assignment would
  // copy every document into the default heap.
  FeeBook book{.school = std::move(school),
               .settings = std::move(settings),
               .now = now_millis(),
               .terms = {},
               .student_text = {},
               .students = {},
               .classes = std::move(classes)};
  if (source.before != nullptr) {
    book.student_text = source.before->student_text;
    book.students = std::vector<IndexedMembers>(source.before->students);
  } else {
    const OrgDocumentTexts& students = *source.students;
    book.student_text = students.read;
    book.students.reserve(students.positions.size());
    for (std::size_t position : students.positions) {
      IndexedMembers student(students.read->index(), students.read->text(), position);
      if (student.is_object()) book.students.push_back(std::move(student));
    }
  }
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts invoices,
                       list_org_document_texts(app, kSchoolFeeInvoices, org_id, kInvoiceAccountFields));
  if (source.before != nullptr) {
    book.transaction_text = source.before->transaction_text;
    book.school_payments = std::vector<IndexedMembers>(source.before->school_payments);
    book.added_payment = source.added;
    IndexedMembers added(source.added->index, source.added->text, 0);
    if (added.is_object() && is_school_cashier_payment(added)) book.school_payments.push_back(std::move(added));
  } else {
    OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                         list_org_document_texts(app, kCashierTransactions, org_id, kBookPaymentFields));
    book.transaction_text = transactions.read;
    const CollectionText& read = *transactions.read;
    for (std::size_t position : transactions.positions) {
      IndexedMembers transaction(read.index(), read.text(), position);
      if (transaction.is_object() && is_school_cashier_payment(transaction)) {
        book.school_payments.push_back(std::move(transaction));
      }
    }
  }
  OAK_ASSIGN_OR_RETURN(const json::array graduations, list_org_documents(app, kSchoolGraduation, org_id));
  book.class_by_id = index_by_id(book.classes);

  // A deleted class's fees stay for the terms its pupils were charged.
  if (const json::value* retired = book.settings.if_contains(kRetiredClassesKey); retired != nullptr && retired->is_array()) {
    book.retired_classes = retired->get_array();
  }
  for (const json::value& klass : book.retired_classes) {
    const std::optional<std::string> id = id_member(klass, "_id");
    if (id && klass.is_object()) book.class_by_id.emplace(*id, &klass.get_object());
  }
  std::int64_t earliest = book.now;
  for (const IndexedMembers& student : book.students) {
    std::vector<EnrolmentStep> steps = enrolment_of(student);
    if (!steps.empty()) earliest = std::min(earliest, steps.front().from);
    book.enrolment_of.emplace(student_id_of(student).value_or(""), std::move(steps));
  }
  book.terms = school_terms(&book.settings, earliest, book.now);

  book.invoice_text = invoices.read;
  book.invoices.reserve(invoices.positions.size());
  for (std::size_t position : invoices.positions) {
    IndexedMembers invoice(invoices.read->index(), invoices.read->text(), position);
    if (invoice.is_object()) book.invoices.push_back(std::move(invoice));
  }
  // Filled once the list is complete: the pointers are into it.
  for (const IndexedMembers& invoice : book.invoices) {
    if (std::optional<std::string> owner = invoice.id("studentId")) book.invoices_of[*owner].push_back(&invoice);
  }
  // Filled once the list is complete: the pointers are into it.
  for (const IndexedMembers& payment : book.school_payments) {
    if (!payment.flag("isSchoolPayment") || is_withdrawal(payment)) continue;
    if (std::optional<std::string> owner = payment.id("studentId")) book.payments_of[*owner].push_back(&payment);
  }
  for (const json::value& record : graduations) {
    const json::object* object = record.if_object();
    if (object == nullptr || text_member(*object, "status") != std::optional<std::string_view>("graduated")) continue;
    const std::optional<std::string> owner = id_member(*object, "studentId");
    if (!owner) continue;
    // The program's stamp of the mark; a record without one (written by
    // hand) counts from it was made.
    std::optional<std::int64_t> at = instant_member(*object, "graduatedAt");
    if (!at) at = instant_member(*object, "createdAt");
    const std::int64_t when = at.value_or(book.now);
    const auto [place, added] = book.graduated_at.emplace(*owner, when);
    if (!added) place->second = std::min(place->second, when);
  }
  return book;
}

}  // namespace

Result<FeeBook> read_fee_book(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts students,
                       list_org_document_texts(app, kSchoolStudents, org_id, kStudentAccountFields));
  return book_of(app, org_id, {.students = &students, .before = nullptr, .added = nullptr});
}

Result<FeeBook> read_fee_book(const AppState& app, std::string_view org_id, const OrgDocumentTexts& students) {
  return book_of(app, org_id, {.students = &students, .before = nullptr, .added = nullptr});
}

Result<FeeBook> read_fee_book_after(const AppState& app, std::string_view org_id, const FeeBook& before,
                                    const json::object& payment) {
  // Written as the store writes a document, so its members read as a read of it would.
  auto added = std::make_shared<AddedPayment>();
  added->text = "[";
  write_json(added->text, json::value(payment), JsonLayout::compact);
  added->text += "]";
  const std::size_t size = added->text.size();
  added->text.append(kArrayIndexPadding, ' ');
  std::optional<ArrayIndex> index = index_json_array(std::string_view(added->text).substr(0, size), kBookPaymentFields);
  // A text the index cannot vouch for: the whole book read again.
  if (!index || index->elements.size() != 1) return read_fee_book(app, org_id);
  added->index = std::move(*index);
  added->text.resize(size);
  return book_of(app, org_id, {.students = nullptr, .before = &before, .added = std::move(added)});
}

PupilAccountInput pupil_account_input(const FeeBook& book, const IndexedMembers& student, const AccountQuery& query) {
  PupilAccountInput out;
  const std::string id = student_id_of(student).value_or("");
  const auto graduation = book.graduated_at.find(id);
  const std::optional<std::int64_t> graduated =
      graduation != book.graduated_at.end() ? std::optional(graduation->second) : std::nullopt;
  const auto recorded = book.enrolment_of.find(id);
  const std::vector<EnrolmentStep> own =
      recorded == book.enrolment_of.end() ? enrolment_of(student) : std::vector<EnrolmentStep>();
  const std::vector<EnrolmentStep>& steps = recorded == book.enrolment_of.end() ? own : recorded->second;

  // The pupil's terms: from the one it entered in to the current one, each
  // charged by what its enrolment history says of it.
  std::size_t first = 0;
  if (!steps.empty()) {
    while (first + 1 < book.terms.size() && book.terms[first].end_ms < steps.front().from) ++first;
  }
  for (std::size_t k = first; k < book.terms.size(); ++k) {
    AccountTerm term{.term = book.terms[k]};
    const EnrolmentStep* step = charging_step(steps, term.term);
    // A graduate is charged the term it graduated in and none after.
    term.charged = step != nullptr && (!graduated || term.term.start_ms <= *graduated);
    if (step != nullptr && step->class_id) {
      if (const auto found = book.class_by_id.find(*step->class_id); found != book.class_by_id.end()) {
        term.class_fee = term_class_fee(*found->second, term.term);
      }
    }
    out.input.terms.push_back(std::move(term));
  }

  if (const auto invoices = book.invoices_of.find(id); invoices != book.invoices_of.end()) {
    for (const IndexedMembers* invoice : invoices->second) {
      out.input.invoices.push_back(account_invoice_of(*invoice, out.input.terms));
    }
  }

  if (const auto payments = book.payments_of.find(id); payments != book.payments_of.end()) {
    const auto invoices = book.invoices_of.find(id);
    const std::unordered_map<std::string, double> unrecorded =
        invoices == book.invoices_of.end() ? std::unordered_map<std::string, double>()
                                           : unrecorded_service_money(invoices->second, payments->second, book.school);
    for (const IndexedMembers* payment : payments->second) {
      if (query.exclude_transaction_id && payment->id("_id") == *query.exclude_transaction_id) continue;
      if (!counts_toward_term_fees(*payment)) {
        // A service's money is the pupil's only as far as it paid invoices;
        // one stored before that was kept is read from the invoices naming it.
        if (const std::optional<double> applied = payment->number("invoiceApplied")) {
          out.input.payments += *applied;
        } else if (!unrecorded.empty()) {
          if (const auto found = unrecorded.find(payment->id("_id").value_or("")); found != unrecorded.end()) {
            out.input.payments += found->second;
          }
        }
        continue;
      }
      out.input.payments += out.without_rate.amount(signed_payment_amount(*payment, book.school));
    }
  }
  if (query.additional_payment > 0) {
    spread_payment(out.input, query.additional_payment);
  } else {
    // A refund about to be handed back: it comes off the credit, and beyond it stays owed.
    out.input.payments += query.additional_payment;
  }
  return out;
}

PupilBalance pupil_balance(const FeeBook& book, const IndexedMembers& student, const AccountQuery& query) {
  PupilAccountInput input = pupil_account_input(book, student, query);
  StudentLabels labels;
  labels.class_name = student.text("className");
  if (const std::optional<std::string> class_id = student.id("classId")) {
    if (const auto found = book.class_by_id.find(*class_id); found != book.class_by_id.end()) {
      if (auto name = text_member(*found->second, "name")) labels.class_name = std::move(name);
    }
  }
  labels.student_name = student_display_name(student);
  labels.student_number = student.text("studentNumber");
  PupilBalance out;
  out.account = fee_account(input.input);
  out.balance = term_balance_from_account(out.account, book.current_term(), labels, input.without_rate.count());
  // A preview counts what the money about to be taken would leave as credit
  // as paid beyond the term's fees, so the till sees the overpayment it asks
  // the cashier to confirm.
  if (query.additional_payment > 0) {
    const double before = fee_account(pupil_account_input(book, student, {.exclude_transaction_id =
                                                                               query.exclude_transaction_id})
                                          .input)
                              .credit;
    out.balance.paid_this_term += std::max(out.account.credit - before, 0.0);
  }
  return out;
}

const IndexedMembers* find_student(const FeeBook& book, std::string_view student_id) {
  for (const IndexedMembers& student : book.students) {
    if (student_id_of(student) == student_id) return &student;
  }
  return nullptr;
}

}  // namespace oak
