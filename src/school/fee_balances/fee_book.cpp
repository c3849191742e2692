#include "school/fee_balances/fee_book.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/legacy_till_money.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/lookups/student_names.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/settings/school_settings.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// Enough terms for a pupil's whole schooling; a calendar that never moves on
// stops the walk before.
constexpr std::size_t kMostTerms = 64;

template <MemberReader Document>
std::optional<std::int64_t> instant_member(const Document& document, std::string_view key) {
  const std::optional<std::string_view> text = document.text(key);
  if (!text) return std::nullopt;
  return document_date_to_millis(*text);
}
std::optional<std::int64_t> instant_member(const json::object& document, std::string_view key) {
  return instant_member(ValueMembers(document), key);
}

// When the pupil joined: its `createdAt`, else now.
std::int64_t joined_at(const IndexedMembers& student, std::int64_t now) {
  return instant_member(student, "createdAt").value_or(now);
}

// The school's terms from the one holding `from` to the current one: its
// calendar's, else the term structure's, which follow one another.
std::vector<AcademicTerm> terms_from(const json::object& settings, std::int64_t from, std::int64_t now) {
  const AcademicTerm current = current_academic_term(&settings, now);
  std::vector<AcademicTerm> terms;
  if (const std::vector<AcademicTerm> calendar = calendar_terms(&settings); !calendar.empty()) {
    for (const AcademicTerm& term : calendar) {
      if (term.end_ms >= from && term.start_ms < current.start_ms && term != current) terms.push_back(term);
    }
    if (terms.size() >= kMostTerms) terms.erase(terms.begin(), terms.end() - (kMostTerms - 1));
    terms.push_back(current);
    return terms;
  }
  AcademicTerm term = current_academic_term(&settings, std::min(from, now));
  while (terms.size() < kMostTerms && term.start_ms < current.start_ms) {
    terms.push_back(term);
    AcademicTerm next = current_academic_term(&settings, term.end_ms + 1);
    if (next.start_ms <= term.start_ms) break;
    term = std::move(next);
  }
  terms.push_back(current);
  return terms;
}

// When the pupil stopped being charged a class fee: when its status left
// "active" (`statusChangedAt`, else its last change; before every term for a
// student recorded as gone), or when its graduation was marked; none while
// it is at the school.
std::optional<std::int64_t> left_at(const IndexedMembers& student, std::optional<std::int64_t> graduated) {
  std::optional<std::int64_t> left = graduated;
  const std::optional<std::string_view> status = student.text("status");
  if (status && *status != "active") {
    // A student recorded as already gone (never changed since) was never charged.
    if (!student.has("statusChangedAt") && student.text("updatedAt") == student.text("createdAt")) {
      return std::numeric_limits<std::int64_t>::min();
    }
    std::optional<std::int64_t> changed = instant_member(student, "statusChangedAt");
    if (!changed) changed = instant_member(student, "updatedAt");
    if (!changed) changed = instant_member(student, "createdAt");
    const std::int64_t at = changed.value_or(0);
    left = left ? std::min(*left, at) : at;
  }
  return left;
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

std::optional<std::string> student_id_of(const IndexedMembers& student) { return student.id("_id"); }

template <MemberReader Invoice>
AccountInvoice account_invoice_of(const Invoice& invoice, const std::vector<AccountTerm>& terms, double legacy_till) {
  AccountInvoice entry;
  entry.id = invoice.id("_id").value_or("");
  entry.amount = invoice.money("amount");
  entry.typed = typed_paid_of(invoice, legacy_till);
  entry.fee_type = std::string(invoice.text("feeType").value_or(""));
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
template AccountInvoice account_invoice_of(const ValueMembers&, const std::vector<AccountTerm>&, double);
template AccountInvoice account_invoice_of(const IndexedMembers&, const std::vector<AccountTerm>&, double);

namespace {

// Where a book's students come from (a read of them), and whose records it holds.
struct BookSource {
  const OrgDocumentTexts* students = nullptr;
  std::optional<std::string> pupil;  // set: that pupil's records only
};

// Whether a record of `owner_key` belongs in a book of `pupil` (every one
// when the book is the whole school's).
template <MemberReader Record>
bool in_book(const std::optional<std::string>& pupil, const Record& record, std::string_view owner_key) {
  return !pupil || record.id(owner_key) == *pupil;
}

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
  const OrgDocumentTexts& students = *source.students;
  book.student_text = students.read;
  book.students.reserve(source.pupil ? 1 : students.positions.size());
  for (std::size_t position : students.positions) {
    IndexedMembers student(students.read->index(), students.read->text(), position);
    if (student.is_object() && in_book(source.pupil, student, "_id")) book.students.push_back(std::move(student));
  }
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts invoices,
                       list_org_document_texts(app, kSchoolFeeInvoices, org_id, kInvoiceAccountFields));
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                       list_org_document_texts(app, kCashierTransactions, org_id, kBookPaymentFields));
  book.transaction_text = transactions.read;
  const CollectionText& read = *transactions.read;
  for (std::size_t position : transactions.positions) {
    IndexedMembers transaction(read.index(), read.text(), position);
    if (transaction.is_object() && in_book(source.pupil, transaction, "studentId") &&
        is_school_cashier_payment(transaction)) {
      book.school_payments.push_back(std::move(transaction));
    }
  }
  OAK_ASSIGN_OR_RETURN(const json::array graduations, list_org_documents(app, kSchoolGraduation, org_id));
  book.class_by_id = index_by_id(book.classes);
  book.pupil = source.pupil;

  std::int64_t earliest = book.now;
  for (const IndexedMembers& student : book.students) earliest = std::min(earliest, joined_at(student, book.now));
  book.terms = terms_from(book.settings, earliest, book.now);

  book.invoice_text = invoices.read;
  book.invoices.reserve(invoices.positions.size());
  for (std::size_t position : invoices.positions) {
    IndexedMembers invoice(invoices.read->index(), invoices.read->text(), position);
    if (invoice.is_object() && in_book(source.pupil, invoice, "studentId")) book.invoices.push_back(std::move(invoice));
  }
  // Filled once the list is complete: the pointers are into it.
  for (const IndexedMembers& invoice : book.invoices) {
    if (std::optional<std::string> owner = invoice.id("studentId")) book.invoices_of[*owner].push_back(&invoice);
  }
  // Filled once the list is complete: the pointers are into it.
  for (const IndexedMembers& payment : book.school_payments) {
    if (!payment.flag("isSchoolPayment")) continue;
    if (std::optional<std::string> owner = payment.id("studentId")) book.payments_of[*owner].push_back(&payment);
  }
  for (const json::value& record : graduations) {
    const json::object* object = record.if_object();
    if (object == nullptr || text_member(*object, "status") != std::optional<std::string_view>("graduated")) continue;
    if (!in_book(source.pupil, ValueMembers(*object), "studentId")) continue;
    const std::optional<std::string> owner = id_member(*object, "studentId");
    if (!owner) continue;
    std::optional<std::int64_t> at = instant_member(*object, "graduatedAt");
    if (!at) at = instant_member(*object, "updatedAt");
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
  return book_of(app, org_id, {.students = &students, .pupil = std::nullopt});
}

Result<FeeBook> read_fee_book(const AppState& app, std::string_view org_id, const OrgDocumentTexts& students) {
  return book_of(app, org_id, {.students = &students, .pupil = std::nullopt});
}

Result<FeeBook> read_pupil_fee_book(const AppState& app, std::string_view org_id, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts students,
                       list_org_document_texts(app, kSchoolStudents, org_id, kStudentAccountFields));
  return book_of(app, org_id,
                 {.students = &students, .pupil = std::string(student_id)});
}

PupilAccountInput pupil_account_input(const FeeBook& book, const IndexedMembers& student, const AccountQuery& query) {
  PupilAccountInput out;
  const std::string id = student_id_of(student).value_or("");
  const json::object* klass = nullptr;
  if (const std::optional<std::string> class_id = student.id("classId")) {
    if (const auto found = book.class_by_id.find(*class_id); found != book.class_by_id.end()) klass = found->second;
  }
  const auto graduated = book.graduated_at.find(id);
  const std::optional<std::int64_t> left =
      left_at(student, graduated != book.graduated_at.end() ? std::optional(graduated->second) : std::nullopt);

  // The pupil's terms: from the one it joined in to the current one.
  const std::int64_t joined = joined_at(student, book.now);
  std::size_t first = 0;
  while (first + 1 < book.terms.size() && book.terms[first].end_ms < joined) ++first;
  for (std::size_t k = first; k < book.terms.size(); ++k) {
    AccountTerm term{.term = book.terms[k]};
    term.class_fee = klass != nullptr ? class_fee_at(*klass, std::min(term.term.end_ms, book.now)) : 0.0;
    // A leaver is charged the term it left in and none after.
    term.charged = !left || term.term.start_ms <= *left;
    out.input.terms.push_back(std::move(term));
  }

  static const std::vector<const IndexedMembers*> kNone;
  const auto invoices_found = book.invoices_of.find(id);
  const auto payments_found = book.payments_of.find(id);
  const auto& invoices = invoices_found != book.invoices_of.end() ? invoices_found->second : kNone;
  const auto& payments = payments_found != book.payments_of.end() ? payments_found->second : kNone;

  const std::unordered_map<std::string, double> legacy = legacy_till_money(invoices, payments, book.school);
  for (const IndexedMembers* invoice : invoices) {
    double legacy_till = 0;
    if (!legacy.empty()) {
      if (const auto found = legacy.find(invoice->id("_id").value_or("")); found != legacy.end()) {
        legacy_till = found->second;
      }
    }
    out.input.invoices.push_back(account_invoice_of(*invoice, out.input.terms, legacy_till));
  }

  const auto count = [&](const auto& payment) {
    const double amount = out.without_rate.amount(signed_payment_amount(payment, book.school));
    if (counts_toward_term_fees(payment)) {
      out.input.payments += amount;
      return;
    }
    // A service's money pays invoices only: one sum a service.
    const std::string fee_type = service_fee_type_of(payment);
    auto& services = out.input.service_payments;
    const auto same = std::find_if(services.begin(), services.end(),
                                   [&](const ServiceMoney& service) { return service.fee_type == fee_type; });
    if (same != services.end()) {
      same->amount += amount;
    } else {
      services.push_back({.fee_type = fee_type, .amount = amount});
    }
  };
  for (const IndexedMembers* payment : payments) {
    if (query.exclude_transaction_id && payment->id("_id") == *query.exclude_transaction_id) continue;
    count(*payment);
  }
  // Counted as the book counts a stored one: a flagged school payment.
  if (query.added_payment != nullptr && ValueMembers(*query.added_payment).flag("isSchoolPayment")) {
    count(ValueMembers(*query.added_payment));
  }
  // Money about to be taken, or a refund about to be handed back.
  out.input.payments += query.additional_payment;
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
