#include "school/fees/fee_invoices.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audit_log/audit_log.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "core/side_effect_failure.hpp"
#include "store/change_versions.hpp"
#include "store/figure_versions.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "platform/text.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "school/fee_balances/fee_account.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fee_balances/typed_on_invoice.hpp"
#include "json/json_members.hpp"
#include "record_life/record_fields.hpp"
#include "school/fees/fee_student.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/fees/invoice_status_now.hpp"
#include "json/member_splice.hpp"
#include "money/cents.hpp"
#include "json/json_writer.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/school_term/term_refiling.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/org_documents.hpp"
#include "org_documents/org_document_texts.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// An invoice's amounts: each a JSON number that fits to the cent, or the
// command stores nothing.
constexpr std::string_view kInvoiceMoneyKeys[] = {"amount", "paidAmount"};
constexpr std::string_view kPaidInKeys[] = {"paidAmount"};

// `paidByHand` is kept from the paid amount a caller types, with
// `figuredPaid` and `settledAmount` beside it (typed_on_invoice.hpp); the
// term's label is the calendar's; the figures' versions are the program's
// (store/figure_versions.hpp): no patch sets them.
constexpr std::array<std::string_view, 11> kInvoiceProtected = {
    "studentId",   "recordedBy", "invoiceNumber",  "paidByHand",      "settledAmount",     "figuredPaid",
    "termLabel",   kTermToComeKey, kFiguredToComeKey, kEditVersionKey, kFiguresVersionKey};

bool is_protected_invoice_key(std::string_view key) {
  return key == "_id" || key == "orgId" || key == "createdAt" ||
         std::find(kInvoiceProtected.begin(), kInvoiceProtected.end(), key) != kInvoiceProtected.end();
}

std::string invoice_number_of(std::string_view id) {
  std::string number = "FEE-";
  return number + ascii_upper(id.substr(0, 8));
}

// The current term of the school's calendar. Settings that cannot be read
// fail the invoice rather than leave it without a term.
Result<AcademicTerm> default_term(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  return current_academic_term(settings ? &*settings : nullptr, now_millis());
}

// An invoice is an amount in the school's currency: a `currency` member that
// names another is refused, never stored and ignored.
Status check_invoice_currency(const json::object& invoice, const SchoolRates& rates) {
  const json::value* given = invoice.if_contains("currency");
  if (given == nullptr || given->is_null()) return {};
  if (given->is_string() && equals_ignoring_ascii_case(given->get_string(), rates.currency)) return {};
  return fail("Invoice currency must be the school's currency (" + rates.currency + ")");
}

// The members of an invoice that decide which term's class fee it stands for
// and at what amount.
constexpr std::string_view kTermPricingKeys[] = {"amount", "feeType", "status", "termId", "dueDate"};

// A tuition invoice stands for its term's class fee. Filed under a term
// before the current one, a term already charged, it may not price that term
// below the class fee it was charged: that would hand back what was owed.
Status check_tuition_of_past_term(const FeeAccountInput& account, const AccountInvoice& invoice) {
  if (!invoice.tuition || invoice.cancelled || !invoice.term || account.terms.empty()) return {};
  if (*invoice.term + 1 >= account.terms.size()) return {};  // the current term
  const AccountTerm& term = account.terms[*invoice.term];
  if (!term.charged || invoice.amount + kFeeTolerance >= term.class_fee) return {};
  std::string fee;
  write_json(fee, json::value(round_to_cents(term.class_fee)), JsonLayout::compact);
  return fail("A tuition invoice for " + term.term.label + ", a term already charged, cannot be below its class fee of " +
              fee + ": raise an invoice of another fee type to add a charge");
}

// The pupil's account as `book` holds it; none when the pupil is not on record.
std::optional<FeeAccountInput> pupil_account_of(const FeeBook& book, std::string_view student_id) {
  const IndexedMembers* student = find_student(book, student_id);
  if (student == nullptr) return std::nullopt;
  return pupil_account_input(book, *student).input;
}

// What the pupil's account puts into a new invoice: what was typed on it,
// then the pupil's money no earlier charge takes (only `paid` and
// `term_to_come` are set).
Result<InvoiceMoney> paid_into_new(const AppState& app, std::string_view org_id, std::string_view student_id,
                                   const json::object& invoice) {
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, org_id, student_id));
  std::optional<FeeAccountInput> account = pupil_account_of(book, student_id);
  if (!account) {
    const bool to_come = book_invoice_of(book, ValueMembers(invoice), {}).to_come;
    return InvoiceMoney{.paid = typed_paid_of(invoice), .term_to_come = to_come};
  }
  const AccountInvoice entry = book_invoice_of(book, ValueMembers(invoice), account->terms);
  OAK_TRY(check_tuition_of_past_term(*account, entry));
  account->invoices.push_back(entry);
  return InvoiceMoney{.paid = fee_account(*account).invoice_paid.back(), .term_to_come = entry.to_come};
}

// Each of `keys` a payload carries as a number is at least 0.
Status check_not_negative(const json::object& payload, std::span<const std::string_view> keys) {
  for (std::string_view key : keys) {
    const std::optional<double> number = number_member(payload, key);
    if (number && !(*number >= 0)) return fail(std::string(key) + " must be a number of at least 0");
  }
  return {};
}

// A patch's amount and paid amount, when it carries them: finite numbers of
// at least 0 that fit to the cent (kept rounded to it), or the update stores
// nothing.
Status check_patch_amounts(json::object& patch) {
  OAK_TRY(take_money_members(patch, kInvoiceMoneyKeys));
  return check_not_negative(patch, kInvoiceMoneyKeys);
}

// A due date, when an invoice has one, is a day of the years a school's
// dates fall in ("" or null: none).
Status check_due_date(const json::object& payload) {
  const json::value* due = payload.if_contains("dueDate");
  if (due == nullptr || due->is_null() || (due->is_string() && due->get_string().empty())) return {};
  OAK_TRY(check_given_date(payload, "dueDate"));
  const std::optional<CalendarDate> day = parse_calendar_date(due->get_string());
  if (!day || day->year < kFirstSchoolYear || day->year > kLastSchoolYear) {
    return fail("dueDate must be a day from " + std::to_string(kFirstSchoolYear) + " to " + std::to_string(kLastSchoolYear));
  }
  return {};
}

// An edit may not make an invoice a below-fee tuition invoice of a past term,
// nor lower such an invoice's amount, cancelled or not (restored, it would
// charge that); one that leaves it at its amount or raises it (its
// description, its due date, a cancellation or its undoing) stands.
Status check_tuition_edit(const FeeAccountInput& account, const AccountInvoice& was, const AccountInvoice& now) {
  if (was.tuition && was.term == now.term && now.amount + kFeeTolerance >= was.amount) return {};
  AccountInvoice charged = now;
  charged.cancelled = false;
  return check_tuition_of_past_term(account, charged);
}

constexpr std::string_view kUnknownTermText = "termId must name a term of the school's calendar";

// The term a term id a caller gives files an invoice under (a period the
// calendar re-entered under a new id is the term it was). One that names no
// term is refused: a tuition invoice of no term would be charged beside
// every term's class fee.
Result<AcademicTerm> filed_term_of(const AppState& app, std::string_view org_id, const json::value& id) {
  if (!id.is_string()) return fail(std::string(kUnknownTermText));
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, org_id));
  std::optional<AcademicTerm> term = filed_term(settings ? &*settings : nullptr, id.get_string());
  if (!term) return fail(std::string(kUnknownTermText));
  return std::move(*term);
}

// Whether a given term id means none ("" or null).
bool names_no_term(const json::value& id) { return id.is_null() || (id.is_string() && id.get_string().empty()); }

// An edit that makes an invoice stand for a past term's class fee, or changes
// what one charges, is held to the rule a new one is.
bool may_reprice_a_term(const json::object& patch) {
  return std::any_of(std::begin(kTermPricingKeys), std::end(kTermPricingKeys),
                     [&](std::string_view key) { return patch.contains(key); });
}

Status prepare_invoice(const AppState& app, const Caller& caller, RecordChange, json::object& document) {
  json::object payload = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(payload, "studentId"));
  const std::optional<std::string_view> fee_type = text_member(payload, "feeType");
  if (!fee_type || !is_fee_type(*fee_type)) return fail("feeType is required");
  OAK_TRY(take_money_members(payload, kInvoiceMoneyKeys));
  OAK_TRY(check_due_date(payload));
  const std::optional<double> amount = number_member(payload, "amount");
  if (!amount || !(*amount > 0)) return fail("amount must be > 0");
  const SchoolRates rates = school_rates(app, caller.company_id);
  OAK_TRY(check_school_money_rates(rates));
  OAK_TRY(check_invoice_currency(payload, rates));
  // Money paid in is refused below 0, never taken as 0.
  OAK_TRY(check_not_negative(payload, kPaidInKeys));
  double paid = number_member(payload, "paidAmount").value_or(0);
  const std::optional<std::string_view> due_date = text_member(payload, "dueDate");
  std::optional<json::object> student = lookup_fee_student(app, caller.company_id, student_id);
  if (!student) return fail("Student not found");

  const std::string id(payload.at("_id").as_string());
  document = json::object();
  document["_id"] = id;
  document["orgId"] = payload.at("orgId");
  document["studentId"] = student_id;
  document["feeType"] = *fee_type;
  document["amount"] = *amount;
  const double typed = paid;  // money of its own
  document["paidAmount"] = paid;
  keep_typed_part(document, typed);
  document["status"] = "";  // its place; decided once the account is read
  document["invoiceNumber"] = invoice_number_of(id);
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  for (auto& [key, value] : *student) document[key] = std::move(value);
  if (due_date) document["dueDate"] = *due_date;
  copy_given(document, payload, {"description", "notes", "structureId", "educationLevel"});

  // The term and its label are the calendar's, the current one unless named.
  const json::value* term_id = payload.if_contains("termId");
  OAK_ASSIGN_OR_RETURN(const AcademicTerm term, term_id != nullptr && !names_no_term(*term_id)
                                                    ? filed_term_of(app, caller.company_id, *term_id)
                                                    : default_term(app, caller.company_id));
  document["termId"] = term.id;
  document["termLabel"] = term.label;

  // A pupil's credit pays each invoice raised later; only a cancellation is
  // taken as given, every other status is the rule's.
  const bool cancelled = text_member(payload, "status") == std::optional<std::string_view>("cancelled");
  if (cancelled) {
    document["status"] = "cancelled";
    return {};
  }
  OAK_ASSIGN_OR_RETURN(const InvoiceMoney money, paid_into_new(app, caller.company_id, student_id, document));
  paid = round_to_cents(money.paid);
  document["paidAmount"] = paid;
  keep_typed_part(document, typed);
  document["status"] = fee_invoice_status(*amount, paid, due_date, money.term_to_come);
  return {};
}

// Once an invoice is stored, changed or deleted, its pupil's invoices are
// written as the account spreads the money again.
Status rederive_pupil_of(const AppState& app, const Caller& caller, const json::value& invoice) {
  const std::optional<std::string> student_id = id_member(invoice, "studentId");
  if (!student_id) return {};
  return rederive_invoice_payments(app, caller.company_id, *student_id);
}

Status follow_invoice_write(const AppState& app, const Caller& caller, RecordChange, const json::value& invoice) {
  return rederive_pupil_of(app, caller, invoice);
}



// An invoice that holds money is never deleted, so no payment leaves every
// figure: cancelled, its money stays the pupil's credit.
Status refuse_delete_of_paid(const HeldRecords&, const json::value& record) {
  if (!(money_member(record, "paidAmount") > kFeeTolerance)) return {};
  std::string names;
  if (const json::value* ids = record.is_object() ? record.get_object().if_contains("paymentIds") : nullptr;
      ids != nullptr && ids->is_array()) {
    for (const json::value& id : ids->get_array()) {
      if (!id.is_string()) continue;
      names += names.empty() ? "" : ", ";
      names += id.get_string();
    }
  }
  // The payments the invoice names (whose money the account put into it).
  const bool typed_only = names.empty() && record.is_object() &&
                          typed_paid_of(record.get_object()) + kFeeTolerance >= money_member(record, "paidAmount");
  const std::string held = !names.empty() ? "payments " + names
                           : typed_only   ? std::string("recorded by hand")
                                          : std::string("the student's payments");
  return fail("Invoice holds money paid in (" + held +
              "): cancel it instead, and the money stays as the student's credit");
}

// A paid amount in a patch is the whole the invoice holds: the part the
// pupil's other money put in (by its account, `now`) stays, and the rest is
// what was typed. One below that part is refused: money the till took is
// handed back only by a refund.
Status merge_invoice_patch(json::object& invoice, const json::object& patch, const std::optional<InvoiceMoney>& now) {
  const double paid = now ? now->paid : money_member(invoice, "paidAmount");
  const double typed = now ? now->typed : typed_paid_of(invoice);
  const double not_typed = std::max(paid - typed, 0.0);
  double hand = typed;
  if (const std::optional<double> given = number_member(patch, "paidAmount")) {
    if (*given + kFeeTolerance < not_typed) {
      std::string held;
      write_json(held, json::value(round_to_cents(not_typed)), JsonLayout::compact);
      return fail("paidAmount cannot be below " + held +
                  ", what the student's payments put into this invoice: take a refund at the cash office instead");
    }
    hand = std::max(*given - not_typed, 0.0);
  }
  for (const auto& [key, value] : patch) {
    if (!is_protected_invoice_key(key)) invoice[key] = value;
  }
  keep_typed_part(invoice, hand);
  // A withdrawn charge stays withdrawn until a patch says otherwise; every
  // other status is the rule's, written once the account is read again.
  const bool cancelled = text_member(invoice, "status") == std::optional<std::string>("cancelled");
  if (!cancelled) {
    invoice["status"] = fee_invoice_status(money_member(invoice, "amount"), money_member(invoice, "paidAmount"),
                                           text_member(invoice, "dueDate"));
  }
  invoice["updatedAt"] = now_iso_string();
  return {};
}

// What an invoice owes and has been paid: the figures a change of which the
// audit trail records.
json::object settlement_of(const json::object& invoice) {
  json::object figures;
  for (std::string_view key : {"amount", "paidAmount", "status"}) {
    figures[key] = member_or_null(invoice, key);
  }
  return figures;
}

// Who changed what an invoice was paid, and from what to what. Never fails
// the update.
void audit_settlement_change(const AppState& app, const Caller& caller, std::string_view id,
                             const json::object& before, const json::object& after) {
  if (before == after) return;
  const json::object entry{{"action", "fees.invoice.update"},
                           {"resource", "fee_invoice:" + std::string(id)},
                           {"actorId", caller.user_id},
                           {"module", "fees"},
                           {"before", before},
                           {"after", after}};
  if (auto audited = record_audit_entry(app, caller, json::value(entry)); !audited) {
    report_side_effect_failure("audit", "invoice change log failed", audited.error());
  }
}

// The listed invoices' texts, each with its status as of `day`: the stored
// text where the stored status is that, else a copy with it set.
JsonTextArray texts_with_status_now(const OrgDocumentTexts& invoices, const InvoiceStatusDay& day) {
  struct Answer {
    std::shared_ptr<const CollectionText> read;
    std::string rewritten;  // the texts whose status is not the stored one, one after the other
  };
  const CollectionText& read = *invoices.read;
  struct Rewrite {
    std::size_t index;  // in `invoices.positions`
    std::string status;
  };
  std::vector<Rewrite> rewrites;
  std::size_t rewritten_size = 0;
  for (std::size_t i = 0; i < invoices.positions.size(); ++i) {
    const IndexedMembers invoice(read.index(), read.text(), invoices.positions[i]);
    if (!invoice.is_object()) continue;
    std::string status = invoice_status_now(invoice, day);
    const IndexedMember stored = invoice.member("status");
    if (stored.kind == IndexedMember::Kind::text && stored.text == status) continue;
    rewritten_size += read.document_text(invoices.positions[i]).size() + status.size() + 16;
    rewrites.push_back({i, std::move(status)});
  }
  if (rewrites.empty()) return invoices.texts();

  auto answer = std::make_shared<Answer>(Answer{.read = invoices.read, .rewritten = {}});
  answer->rewritten.reserve(rewritten_size);
  std::vector<std::size_t> ends;
  ends.reserve(rewrites.size());
  std::string status_text;
  for (const Rewrite& rewrite : rewrites) {
    const std::size_t position = invoices.positions[rewrite.index];
    status_text.clear();
    append_json_string(status_text, rewrite.status);
    const MemberToSet members[] = {{"status", read.member(position, "status"), status_text}};
    append_with_members_set(answer->rewritten, read.document_text(position), members);
    ends.push_back(answer->rewritten.size());
  }
  // The views are taken once the text is complete.
  JsonTextArray array{answer, {}};
  array.elements.reserve(invoices.positions.size());
  std::size_t next = 0, start = 0;
  for (std::size_t i = 0; i < invoices.positions.size(); ++i) {
    if (next < rewrites.size() && rewrites[next].index == i) {
      array.elements.push_back(std::string_view(answer->rewritten).substr(start, ends[next] - start));
      start = ends[next++];
      continue;
    }
    array.elements.push_back(read.document_text(invoices.positions[i]));
  }
  return array;
}

}  // namespace

const RecordKind kFeeInvoiceKind{
    .collection = kSchoolFeeInvoices,
    .word = "invoice",
    .protected_keys = kInvoiceProtected,
    .prepare = &prepare_invoice,
    .check_delete = &refuse_delete_of_paid,
    .follow_write = &follow_invoice_write,
};

Result<json::object> create_fee_invoice(const AppState& app, const Caller& caller, const json::value& input) {
  json::object stored;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(stored, create_record(app, caller, kFeeInvoiceKind, input));
    return {};
  }));
  return stored;
}

Status delete_fee_invoice(const AppState& app, const Caller& caller, std::string_view id) {
  return change_together(app.db_dir(), [&]() -> Status {
    const json::value invoice = find_record(app, caller, kFeeInvoiceKind, id);
    OAK_TRY(delete_record(app, caller, kFeeInvoiceKind, id));
    return rederive_pupil_of(app, caller, invoice);
  });
}

Result<JsonTextArray> list_fee_invoices(const AppState& app, const Caller& caller,
                                        const std::optional<InvoiceFilters>& filters) {
  constexpr std::string_view kFields[] = {"status",     "studentId", "dueDate", "termId", kFiguredToComeKey,
                                          "amount", "paidAmount"};
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts invoices,
                       list_org_document_texts(app, kFeeInvoiceKind.collection, caller.company_id, kFields));
  // Figures written before their term began are written again once it has.
  std::set<std::string> terms_to_come;
  for_each_document(invoices.documents(), [&](const IndexedMembers& invoice) {
    if (invoice.flag(kFiguredToComeKey)) terms_to_come.insert(std::string(invoice.text("termId").value_or("")));
  });
  if (!terms_to_come.empty()) {
    OAK_TRY(refigure_invoices_if_their_terms_began(app, caller.company_id, terms_to_come));
    OAK_ASSIGN_OR_RETURN(invoices,
                         list_org_document_texts(app, kFeeInvoiceKind.collection, caller.company_id, kFields));
  }
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, caller.company_id));
  const InvoiceStatusDay day = invoice_status_day(settings ? &*settings : nullptr, now_millis());
  if (filters && (filters->status || filters->student_id)) {
    std::erase_if(invoices.positions, [&](std::size_t position) {
      json::value invoice(invoices.read->named_members(position));
      if (invoice.is_object()) invoice.get_object()["status"] = invoice_status_now(ValueMembers(invoice), day);
      return !match_invoice_filters(filters->status, filters->student_id, invoice);
    });
  }
  invoices.sort(kDueDateDesc);
  return texts_with_status_now(invoices, day);
}

// Not the generic update: the status is recomputed from the merged invoice,
// which only the read-modify-write sees.
Result<json::value> update_fee_invoice(const AppState& app, const Caller& caller, std::string_view id,
                                       const json::value& input) {
  if (!input.is_object()) return fail("Invalid patch");
  json::object patch = input.get_object();
  if (patch.contains("feeType")) {
    const std::optional<std::string_view> fee_type = text_member(patch, "feeType");
    if (!fee_type || !is_fee_type(*fee_type)) return fail("Invalid feeType");
  }
  OAK_TRY(check_patch_amounts(patch));
  if (patch.contains("amount") || patch.contains("paidAmount") || patch.contains("currency")) {
    const SchoolRates rates = school_rates(app, caller.company_id);
    OAK_TRY(check_school_money_rates(rates));
    OAK_TRY(check_invoice_currency(patch, rates));
  }
  json::value updated;
  json::object before;
  // The invoice and the pupil's invoices as the account spreads the money again commit together.
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    const json::value stored = find_record(app, caller, kFeeInvoiceKind, id);
    // A due date sent back as stored stands, as a term id does.
    const auto unchanged = [&](std::string_view key) {
      const json::value* given = patch.if_contains(key);
      return given != nullptr && stored.is_object() && member_or_null(stored.get_object(), key) == *given;
    };
    if (!unchanged("dueDate")) OAK_TRY(check_due_date(patch));
    // The term as records are filed under it, read inside the hold, and its
    // label with it; the term an invoice is filed under stands as it is.
    std::optional<json::value> term_label;
    if (const json::value* term_id = patch.if_contains("termId"); term_id != nullptr && !unchanged("termId")) {
      if (names_no_term(*term_id)) {
        term_label = nullptr;
      } else {
        OAK_ASSIGN_OR_RETURN(const AcademicTerm term, filed_term_of(app, caller.company_id, *term_id));
        patch["termId"] = term.id;
        term_label = json::value(term.label);
      }
    }
    const std::optional<std::string> owner = id_member(stored, "studentId");
    std::optional<InvoiceMoney> now;
    std::optional<FeeAccountInput> terms;
    if (owner) {
      OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, caller.company_id, *owner));
      now = invoice_money(book, id);
      // Its account's terms say what the edit does to a past term.
      if (may_reprice_a_term(patch)) terms = pupil_account_of(book, *owner);
    }
    OAK_TRY(modify_collection(
        app.db_dir(), kSchoolFeeInvoices,
        [&](json::array& invoices) -> Result<WriteBack> {
          json::value* invoice = find_by_id(invoices, id);
          if (invoice == nullptr || !belongs_to_org(*invoice, caller.company_id)) {
            return fail(not_found_text(kFeeInvoiceKind));
          }
          if (json::object* object = invoice->if_object()) {
            before = settlement_of(*object);
            std::optional<AccountInvoice> was;
            if (terms) was = account_invoice_of(ValueMembers(*object), terms->terms);
            OAK_TRY(merge_invoice_patch(*object, patch, now));
            if (term_label) object->erase(kTermToComeKey);  // filed anew
            if (term_label && term_label->is_null()) object->erase("termLabel");
            if (term_label && term_label->is_string()) (*object)["termLabel"] = *term_label;
            if (terms) OAK_TRY(check_tuition_edit(*terms, *was, account_invoice_of(ValueMembers(*object), terms->terms)));
            drop_foreign_company_id(*object, caller.company_id);
          }
          updated = *invoice;
          return WriteBack::yes;
        },
        {.after_write = [&] {
          if (!updated.is_object()) return;
          take_raised_version(app.db_dir(), kSchoolFeeInvoices, updated.get_object());
          queue_upsert(app, caller.company_id, kSchoolFeeInvoices, updated.get_object());
        }}));
    if (!updated.is_object()) return {};
    OAK_TRY(rederive_pupil_of(app, caller, updated));
    // The answer is the invoice as the account left it.
    OAK_ASSIGN_OR_RETURN(updated, get_record(app, caller, kFeeInvoiceKind, id));
    return {};
  }));
  if (updated.is_object()) audit_settlement_change(app, caller, id, before, settlement_of(updated.get_object()));
  return updated;
}

}  // namespace oak
