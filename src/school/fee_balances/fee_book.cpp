#include "school/fee_balances/fee_book.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>
#include <limits>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "money/school_money.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_tolerance.hpp"
#include "school/fee_balances/legacy_till_money.hpp"
#include "school/lookups/class_fee_history.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/lookups/student_names.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/school_term/term_refiling.hpp"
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

// service_fee_type_of each payment, worked out once for each run of
// payments of the same type's texts: a school's payments share a few types.
class ServiceOfType {
 public:
  template <MemberReader Payment>
  const std::string& operator()(const Payment& payment) {
    const std::string_view id = payment.text("paymentTypeId").value_or("");
    const std::string_view name = payment.text("paymentType").value_or("");
    if (!known_ || id != id_ || name != name_) {
      id_ = id, name_ = name, service_ = service_fee_type_of(payment), known_ = true;
    }
    return service_;
  }

 private:
  bool known_ = false;
  std::string id_, name_, service_;
};

template <MemberReader Payment>
PaymentFacts payment_facts(const Payment& payment, const ReportingCurrency& school, const TermPaymentTest& current,
                           ServiceOfType& service_of) {
  return {.amount = signed_payment_amount(payment, school),
          .service = service_of(payment),
          .in_current_term = payment_in_term(payment, current)};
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
// the term began, when it was active in a class that charges a fee for it;
// else, for a pupil who became active or was put in such a class during the
// term, the first active step in one in it; else an active one in a class
// without a fee or in none, charged nothing. A class without a fee is where
// a pupil waits for her class: being in it decides no charge. None: not
// charged.
const EnrolmentStep* charging_step(const std::vector<EnrolmentStep>& steps, const AcademicTerm& term,
                                   const std::function<double(const EnrolmentStep&)>& fee_of) {
  const auto in_class = [&](const EnrolmentStep& step) {
    return step.class_id && !step.class_id->empty() && fee_of(step) > kFeeTolerance;
  };
  const EnrolmentStep* at_start = nullptr;
  for (const EnrolmentStep& step : steps) {
    if (step.from > term.start_ms) break;
    at_start = &step;
  }
  if (at_start != nullptr && at_start->active && in_class(*at_start)) return at_start;
  const EnrolmentStep* active_in_term = nullptr;
  for (const EnrolmentStep& step : steps) {
    if (step.from <= term.start_ms || step.from > term.end_ms || !step.active) continue;
    if (in_class(step)) return &step;
    if (active_in_term == nullptr) active_in_term = &step;
  }
  if (at_start != nullptr && at_start->active) return at_start;
  return active_in_term;
}

}  // namespace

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
  if (const std::optional<std::string_view> due = invoice.text("dueDate")) entry.due_ms = document_date_to_millis(*due);
  entry.raised_at = std::string(invoice.text("createdAt").value_or(""));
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

bool FeeBook::names_term(std::string_view id) const {
  return term_ids.contains(std::string(id)) || filed_term(&settings, id).has_value();
}

bool names_term_to_come(const json::object* settings, std::string_view term_id, std::int64_t now_ms) {
  const std::optional<AcademicTerm> term = filed_term(settings, term_id);
  return term && term->start_ms > now_ms;
}

bool FeeBook::names_term_to_come(std::string_view id) const { return oak::names_term_to_come(&settings, id, now); }

template <MemberReader Invoice>
AccountInvoice book_invoice_of(const FeeBook& book, const Invoice& invoice, const std::vector<AccountTerm>& terms,
                               double legacy_till) {
  AccountInvoice entry = account_invoice_of(invoice, terms, legacy_till);
  if (entry.term) return entry;
  const std::optional<std::string_view> term_id = invoice.text("termId");
  if (!term_id || term_id->empty() || invoice.flag(kTermToComeKey)) return entry;
  entry.to_come = book.names_term_to_come(*term_id);
  entry.of_no_term = !entry.to_come && !book.names_term(*term_id);
  return entry;
}
template AccountInvoice book_invoice_of(const FeeBook&, const ValueMembers&, const std::vector<AccountTerm>&, double);
template AccountInvoice book_invoice_of(const FeeBook&, const IndexedMembers&, const std::vector<AccountTerm>&,
                                        double);

namespace {

// Where a book's students come from (a read of them), and whose records it holds.
struct BookSource {
  const OrgDocumentTexts* students = nullptr;
  std::optional<std::string> pupil;  // set: that pupil's records only
  HeldReads held = {};
};

// Whether a record of `owner_key` belongs in a book of `pupil` (every one
// when the book is the whole school's).
template <MemberReader Record>
bool in_book(const std::optional<std::string>& pupil, const Record& record, std::string_view owner_key) {
  return !pupil || record.id(owner_key) == *pupil;
}

// The positions of the book's documents in `read`: the organisation's, and
// in a pupil's book only those whose `owner_key` names the pupil (tested
// first: most name another, and a plain text is compared in place).
std::vector<std::size_t> book_positions(const CollectionText& read, std::string_view org_id,
                                        const std::optional<std::string>& pupil, std::string_view owner_key) {
  if (!pupil) return org_positions(read, org_id);
  std::vector<std::size_t> positions;
  const std::optional<std::size_t> owner_slot = read.slot_of(owner_key);
  if (!owner_slot) return positions;
  for (std::size_t position = 0; position < read.size(); ++position) {
    const IndexedMember owner = read.member_in_slot(position, *owner_slot);
    const bool owned = owner.kind == IndexedMember::Kind::text
                           ? owner.text == *pupil
                           : owner.kind != IndexedMember::Kind::absent &&
                                 IndexedMembers(read.index(), read.text(), position).id(owner_key) == *pupil;
    if (owned && belongs_to_org(read, position, org_id)) positions.push_back(position);
  }
  return positions;
}

// The book's documents of `collection` (see book_positions): from `held`,
// the read a change holds (which must index every one of `fields`), else
// read now.
Result<OrgDocumentTexts> book_texts(const AppState& app, std::string_view collection, std::string_view org_id,
                                    std::span<const std::string_view> fields, const CollectionText* held,
                                    const std::optional<std::string>& pupil, std::string_view owner_key) {
  std::shared_ptr<const CollectionText> read;
  if (held == nullptr) {
    OAK_ASSIGN_OR_RETURN(read, read_collection_text(app.db_dir(), collection, fields));
  } else {
    for (std::string_view field : fields) {
      // A member left out of the read would read as absent: a wrong figure, never a failure.
      if (!held->slot_of(field)) return fail("the read of " + std::string(collection) + " lacks " + std::string(field));
    }
    read = held->shared_from_this();
  }
  std::vector<std::size_t> positions = book_positions(*read, org_id, pupil, owner_key);
  return OrgDocumentTexts{.read = std::move(read), .positions = std::move(positions)};
}

// The book of the source's students (the organisation's), the rest read from the store.
Result<FeeBook> book_of(const AppState& app, std::string_view org_id, const BookSource& source) {
  OAK_ASSIGN_OR_RETURN(json::object settings, load_school_settings(app, org_id));
  OAK_ASSIGN_OR_RETURN(ReportingCurrency school, school_money(app, org_id));
  // Only the school's classes become values: a command that just changed one
  // keeps the other schools' as they were stored.
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts class_texts, list_org_document_texts(app, kSchoolClasses, org_id));
  json::array classes = class_texts.read->documents(class_texts.positions);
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
                       book_texts(app, kSchoolFeeInvoices, org_id, kInvoiceAccountFields, source.held.invoices,
                                  source.pupil, "studentId"));
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts transactions,
                       book_texts(app, kCashierTransactions, org_id, kBookPaymentFields, source.held.till_payments,
                                  source.pupil, "studentId"));
  book.transaction_text = transactions.read;
  const CollectionText& read = *transactions.read;
  for (std::size_t position : transactions.positions) {
    IndexedMembers transaction(read.index(), read.text(), position);
    if (!transaction.is_object() || !in_book(source.pupil, transaction, "studentId")) continue;
    if (is_school_cashier_payment(transaction)) {
      book.school_payments.push_back(std::move(transaction));
    } else if (names_school_fees(transaction)) {
      book.unposted_payments.push_back(std::move(transaction));
    }
  }
  // Read without a tree, as the other records: a command that just changed
  // the list keeps the other schools' records as they were stored.
  constexpr std::string_view kGraduationFields[] = {"studentId", "status", "graduatedAt", "createdAt"};
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts graduations,
                       list_org_document_texts(app, kSchoolGraduation, org_id, kGraduationFields));
  book.class_by_id = index_by_id(book.classes);
  book.pupil = source.pupil;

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
  for (const std::vector<AcademicTerm>& terms :
       {book.terms, calendar_terms(&book.settings), recorded_terms(&book.settings)}) {
    for (const AcademicTerm& term : terms) book.term_ids.insert(term.id);
  }
  const TermPaymentTest current(book.current_term());
  ServiceOfType service_of;
  book.school_payment_facts.reserve(book.school_payments.size());
  for (const IndexedMembers& payment : book.school_payments) {
    book.school_payment_facts.push_back(payment_facts(payment, book.school, current, service_of));
  }
  book.fee_term_starts = fee_term_starts(book.classes, &book.settings, book.terms);
  FeeTermStarts retired = fee_term_starts(book.retired_classes, &book.settings, book.terms);
  book.fee_term_starts.named.merge(retired.named);
  book.fee_term_starts.named_ends.merge(retired.named_ends);
  if (!book.pupil) {
    for (const auto& [id, klass] : book.class_by_id) {
      std::vector<double>& fees = book.class_term_fees[klass];
      if (!fees.empty()) continue;
      fees.reserve(book.terms.size());
      for (const AcademicTerm& term : book.terms) fees.push_back(term_class_fee(*klass, term, book.fee_term_starts));
    }
  }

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
  for (const IndexedMembers& payment : book.unposted_payments) {
    if (!payment.flag("isSchoolPayment")) continue;
    if (std::optional<std::string> owner = payment.id("studentId")) book.unposted_of[*owner].push_back(&payment);
  }
  for (std::size_t position : graduations.positions) {
    const IndexedMembers record(graduations.read->index(), graduations.read->text(), position);
    if (!record.is_object() || record.text("status") != std::optional<std::string_view>("graduated")) continue;
    if (!in_book(source.pupil, record, "studentId")) continue;
    const std::optional<std::string> owner = record.id("studentId");
    if (!owner) continue;
    // The program's stamp of the mark; a record without one (written by
    // hand) counts from it was made.
    std::optional<std::int64_t> at = instant_member(record, "graduatedAt");
    if (!at) at = instant_member(record, "createdAt");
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

Result<std::shared_ptr<const CollectionText>> pupil_records(const CollectionText& read, std::string_view org_id,
                                                            std::string_view student_id, std::string_view owner_key,
                                                            std::span<const std::string_view> fields) {
  const std::vector<std::size_t> positions = book_positions(read, org_id, std::string(student_id), owner_key);
  return read_of_documents(read, positions, fields);
}

Result<FeeBook> read_pupil_fee_book(const AppState& app, std::string_view org_id, std::string_view student_id) {
  return read_pupil_fee_book(app, org_id, student_id, {});
}

Result<FeeBook> read_pupil_fee_book(const AppState& app, std::string_view org_id, std::string_view student_id,
                                    const HeldReads& held) {
  const std::optional<std::string> pupil{std::string(student_id)};
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts students,
                       book_texts(app, kSchoolStudents, org_id, kStudentAccountFields, held.students, pupil, "_id"));
  return book_of(app, org_id, {.students = &students, .pupil = pupil, .held = held});
}

PupilAccountInput pupil_account_input(const FeeBook& book, const IndexedMembers& student, const AccountQuery& query) {
  PupilAccountInput out;
  const std::string id = student_id_of(student).value_or("");
  const auto recorded = book.enrolment_of.find(id);
  const std::vector<EnrolmentStep> own =
      recorded == book.enrolment_of.end() ? enrolment_of(student) : std::vector<EnrolmentStep>();
  const std::vector<EnrolmentStep>& steps = recorded == book.enrolment_of.end() ? own : recorded->second;
  // Graduation marks are read from the history; the graduation record only
  // for a pupil whose history holds none (marked before they were recorded).
  const bool marks_recorded = std::ranges::any_of(steps, &EnrolmentStep::graduated);
  const auto graduation = book.graduated_at.find(id);
  const std::optional<std::int64_t> graduated = !marks_recorded && graduation != book.graduated_at.end()
                                                    ? std::optional(graduation->second)
                                                    : std::nullopt;

  // The pupil's terms: from the one it entered in to the current one, each
  // charged by what its enrolment history says of it.
  const std::vector<AcademicTerm>& terms = query.terms != nullptr ? *query.terms : book.terms;
  std::size_t first = 0;
  if (!steps.empty()) {
    while (first + 1 < terms.size() && terms[first].end_ms < steps.front().from) ++first;
  }
  for (std::size_t k = first; k < terms.size(); ++k) {
    AccountTerm term{.term = terms[k]};
    const auto fee_of = [&](const EnrolmentStep& step) {
      if (!step.class_id) return 0.0;
      const auto found = book.class_by_id.find(*step.class_id);
      if (found == book.class_by_id.end()) return 0.0;
      // The fees worked out once are by the book's terms.
      const auto fees = query.terms == nullptr ? book.class_term_fees.find(found->second) : book.class_term_fees.end();
      return fees != book.class_term_fees.end() ? fees->second[k]
                                                : term_class_fee(*found->second, term.term, book.fee_term_starts);
    };
    const EnrolmentStep* step = charging_step(steps, term.term, fee_of);
    // A graduate is charged the term it graduated in and none after.
    term.charged = step != nullptr && (!graduated || term.term.start_ms <= *graduated);
    if (step != nullptr) term.class_fee = fee_of(*step);
    out.input.terms.push_back(std::move(term));
  }

  static const std::vector<const IndexedMembers*> kNone;
  const auto invoices_found = book.invoices_of.find(id);
  const auto payments_found = book.payments_of.find(id);
  const auto& invoices = invoices_found != book.invoices_of.end() ? invoices_found->second : kNone;
  const auto& payments = payments_found != book.payments_of.end() ? payments_found->second : kNone;

  // The previous release's till paid into invoices with a record of any
  // type: that money is the till's (counted nowhere), never typed money.
  std::vector<const IndexedMembers*> with_unposted;
  if (const auto unposted = book.unposted_of.find(id); unposted != book.unposted_of.end()) {
    with_unposted = payments;
    with_unposted.insert(with_unposted.end(), unposted->second.begin(), unposted->second.end());
  }
  const std::unordered_map<std::string, double> legacy =
      legacy_till_money(invoices, with_unposted.empty() ? payments : with_unposted, book.school);
  for (const IndexedMembers* invoice : invoices) {
    double legacy_till = 0;
    if (!legacy.empty()) {
      if (const auto found = legacy.find(invoice->id("_id").value_or("")); found != legacy.end()) {
        legacy_till = found->second;
      }
    }
    AccountInvoice entry = book_invoice_of(book, *invoice, out.input.terms, legacy_till);
    if (query.cancelled_invoice_id && entry.id == *query.cancelled_invoice_id) entry.cancelled = true;
    out.input.invoices.push_back(std::move(entry));
  }

  // The payments that brought money in, by time then id: the same order on every device.
  struct Dated {
    std::string_view at;  // a view of the payment's text, which outlives the sort
    bool fees;             // school-fee money, else a service's
    std::string fee_type;  // the service's
    PaidIn paid;
  };
  std::vector<Dated> paid_in;
  const auto count = [&](const auto& payment, const PaymentFacts& facts) {
    const double amount = out.without_rate.amount(facts.amount);
    const bool fees = facts.service.empty();
    if (amount > 0) {
      paid_in.push_back({payment.text("createdAt").value_or(""), fees, facts.service,
                         {payment.id("_id").value_or(""), amount}});
    }
    if (fees) {
      out.input.payments += amount;
      // The book's facts hold for its own terms; a query over other terms tests the payment itself.
      const bool in_last_term = query.terms == nullptr ? facts.in_current_term
                                                       : !terms.empty() && payment_in_term(payment, terms.back());
      if (!in_last_term) out.input.earlier_money += amount;
      return;
    }
    // A service's money pays invoices only: one sum a service.
    auto& services = out.input.service_payments;
    const auto same = std::find_if(services.begin(), services.end(),
                                   [&](const ServiceMoney& service) { return service.fee_type == facts.service; });
    if (same != services.end()) {
      same->amount += amount;
    } else {
      services.push_back({.fee_type = facts.service, .amount = amount});
    }
  };
  for (const IndexedMembers* payment : payments) {
    if (query.exclude_transaction_id && payment->id("_id") == *query.exclude_transaction_id) continue;
    count(*payment, book.facts_of(*payment));
  }
  // Counted as the book counts a stored one: a flagged school payment.
  if (query.added_payment != nullptr && ValueMembers(*query.added_payment).flag("isSchoolPayment")) {
    const ValueMembers added(*query.added_payment);
    ServiceOfType service_of;
    count(added, payment_facts(added, book.school, TermPaymentTest(book.current_term()), service_of));
  }
  // Money about to be taken, or a refund about to be handed back.
  out.input.payments += query.additional_payment;
  // Their places are sorted: the records, with their texts, stay put.
  std::vector<std::size_t> order(paid_in.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(paid_in[a].at, paid_in[a].paid.id) < std::tie(paid_in[b].at, paid_in[b].paid.id);
  });
  for (std::size_t place : order) {
    Dated& dated = paid_in[place];
    if (dated.fees) {
      out.input.paid_in.push_back(std::move(dated.paid));
      continue;
    }
    for (ServiceMoney& service : out.input.service_payments) {
      if (service.fee_type == dated.fee_type) service.paid_in.push_back(std::move(dated.paid));
    }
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
  const AcademicTerm& current = query.terms != nullptr ? query.terms->back() : book.current_term();
  out.balance = term_balance_from_account(out.account, current, labels, input.without_rate.count());
  // A preview counts what the money about to be taken would leave as credit
  // as paid beyond the term's fees, so the till sees the overpayment it asks
  // the cashier to confirm.
  if (query.additional_payment > 0) {
    const AccountQuery without{.exclude_transaction_id = query.exclude_transaction_id, .terms = query.terms};
    const double before = fee_account(pupil_account_input(book, student, without).input).credit;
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
