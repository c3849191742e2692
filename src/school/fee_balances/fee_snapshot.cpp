/*
 * Answers what one pupil owes and has paid, as JSON. Each path gets a fee book, finds the student
 * in it, has pupil_balance work the account for an AccountQuery and writes out the balance.
 * receipt_fee_info picks its figures from the object build_fee_snapshot returns, so a receipt and
 * a snapshot agree. student_term_fee_balance can run two queries over a single book, so its
 * figures before and after a cancel rest on the same records.
 */
#include "school/fee_balances/fee_snapshot.hpp"

#include <vector>

#include "json/json_members.hpp"
#include "money/left_out.hpp"
#include "money/money_amount.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {
namespace {

// receipt_fee_info reads several of these keys back by name, so a key renamed here must be renamed
// there too.
json::object snapshot_json(const StudentTermFeeBalance& balance) {
  json::object out;
  out["schoolTermId"] = balance.term_id;
  out["schoolTermLabel"] = balance.term_label;
  out["termFeesTotal"] = balance.fees_per_term;
  out["termFeesPaid"] = balance.paid_this_term;
  out["termFeesRemaining"] = balance.remaining_balance;
  out["fromInvoices"] = balance.from_invoices;
  out["balance"] = fee_balance_json(balance);
  note_records_without_rate(out, balance.records_without_rate);
  return out;
}

// The invoice a cancel preview names is one of the pupil's open invoices.
Result<const IndexedMembers*> open_invoice_of(const FeeBook& book, std::string_view student_id,
                                              std::string_view invoice_id) {
  // Only the invoices filed under this pupil are searched, so another pupil's invoice id fails
  // with the same text as an unknown one.
  if (const auto owned = book.invoices_of.find(std::string(student_id)); owned != book.invoices_of.end()) {
    for (const IndexedMembers* invoice : owned->second) {
      if (invoice->id("_id") != invoice_id) continue;
      // An invoice with no `status` text compares as an empty optional, which is not equal to
      // "cancelled", so it passes as open.
      if (invoice->text("status") == std::optional<std::string_view>("cancelled")) {
        return fail("Invoice \"" + std::string(invoice_id) + "\" is cancelled already");
      }
      return invoice;
    }
  }
  return fail("No invoice \"" + std::string(invoice_id) + "\" of this student");
}

// For an invoice of a term to come, the school's terms as that term begins
// (it the last): its figures are that term's. None for any other invoice.
std::vector<AcademicTerm> terms_as_its_term_begins(const FeeBook& book, const IndexedMembers& student,
                                                   const IndexedMembers& invoice) {
  const std::vector<AccountTerm> terms = pupil_account_input(book, student).input.terms;
  if (!book_invoice_of(book, invoice, terms).to_come) return {};
  const std::optional<AcademicTerm> term = filed_term(&book.settings, invoice.text("termId").value_or(""));
  if (!term || book.terms.empty()) return {};
  // The empty check above must come first: front() on an empty vector is undefined.
  std::vector<AcademicTerm> ahead = school_terms(&book.settings, book.terms.front().start_ms, term->start_ms);
  // The list is of use only when it ends with the invoice's own term, since the last term is the
  // one figured; otherwise the caller leaves the query's terms unset.
  if (ahead.empty() || ahead.back().id != term->id) return {};
  return ahead;
}

}  // namespace

Result<std::optional<json::object>> build_fee_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id, double additional_payment,
                                                       std::optional<std::string_view> exclude_transaction_id) {
  // A failed read returns here as a failure, so an empty optional from this function means only
  // that the student was not found.
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, org_id, student_id));
  return fee_snapshot_of(book, student_id,
                         {.additional_payment = additional_payment, .exclude_transaction_id = exclude_transaction_id});
}

std::optional<json::object> fee_snapshot_of(const FeeBook& book, std::string_view student_id,
                                            const AccountQuery& query) {
  const IndexedMembers* student = find_student(book, student_id);
  if (student == nullptr) return std::nullopt;
  return snapshot_json(pupil_balance(book, *student, query).balance);
}

Result<json::value> receipt_fee_info(const AppState& app, std::string_view org_id, std::string_view student_id) {
  OAK_ASSIGN_OR_RETURN(auto snapshot, build_fee_snapshot(app, org_id, student_id, 0, std::nullopt));
  if (!snapshot) return json::value(nullptr);
  // A pupil the term charges nothing still has a receipt while it owes arrears.
  const bool charged = number_value(&snapshot->at("termFeesTotal")).value_or(0) > 0;
  // Either test is enough: a total of 0 with 40 remaining gives a receipt, as does a total of 100
  // with 0 remaining; 0 and 0 gives null.
  const bool owes = number_value(&snapshot->at("termFeesRemaining")).value_or(0) > 0;
  if (!charged && !owes) return json::value(nullptr);
  json::object info;
  for (std::string_view key :
       {"schoolTermId", "schoolTermLabel", "termFeesTotal", "termFeesPaid", "termFeesRemaining"}) {
    info[key] = snapshot->at(key);
  }
  // The key is copied only when present, so a receipt without it says that no payment was left
  // out.
  if (const json::value* left_out = snapshot->if_contains(kRecordsWithoutRateKey)) info[kRecordsWithoutRateKey] = *left_out;
  return json::value(std::move(info));
}

Result<json::object> student_term_fee_balance(const AppState& app, std::string_view org_id, std::string_view student_id,
                                              double additional_payment,
                                              std::optional<std::string_view> cancelled_invoice_id) {
  // Checked before the book is read, so a bad amount fails without reading the store.
  OAK_TRY(check_money_amount("additionalPayment", additional_payment));
  OAK_ASSIGN_OR_RETURN(const FeeBook book, read_pupil_fee_book(app, org_id, student_id));
  const IndexedMembers* student = find_student(book, student_id);
  if (student == nullptr) return fail("Student not found");
  const AccountQuery query{.additional_payment = additional_payment};
  if (!cancelled_invoice_id) return fee_balance_json(pupil_balance(book, *student, query).balance);
  OAK_ASSIGN_OR_RETURN(const IndexedMembers* invoice, open_invoice_of(book, student_id, *cancelled_invoice_id));
  // Both figures are of the term whose charge the invoice is, from one read.
  const std::vector<AcademicTerm> ahead = terms_as_its_term_begins(book, *student, *invoice);
  AccountQuery kept = query;
  // The query holds a pointer to the local `ahead`, which must therefore outlive both
  // pupil_balance calls below.
  if (!ahead.empty()) kept.terms = &ahead;
  // Copied after the terms are set, so the two queries differ in the cancelled invoice alone; a
  // copy of `query` could compare two different terms.
  AccountQuery cancelled = kept;
  cancelled.cancelled_invoice_id = cancelled_invoice_id;
  json::object out = fee_balance_json(pupil_balance(book, *student, cancelled).balance);
  out["termToCome"] = !ahead.empty();
  out["beforeCancel"] = fee_balance_json(pupil_balance(book, *student, kept).balance);
  return out;
}

}  // namespace oak
