/*
 * Declares, for invoices, payments, expenses and payroll, what a stored record posts as it stands
 * and how its first entry is drafted. The rules are templates over the member reader, so one body
 * serves both parsed values and indexed text, and each source table carries both instantiations. A
 * caller finds a table by source type or walks them all, asks it for a record's reference and
 * posting, and passes an amount already in dollars to the first-entry function. The tables hold
 * only constants and function pointers, so no call depends on an earlier one.
 */
#include "accounting/posting_sources.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "accounting/payroll_accrual.hpp"
#include "accounting/posting_rules.hpp"
#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "money/money_amount.hpp"

namespace oak {
namespace {

// Whether the record's text member `key` is one of `values`; a member that is
// missing or not text is none of them.
template <MemberReader Record>
bool text_is_one_of(const Record& record, std::string_view key, std::initializer_list<std::string_view> values) {
  const std::optional<std::string_view> text = record.text(key);
  return text && std::find(values.begin(), values.end(), *text) != values.end();
}

// A missing status matches no list, so such an invoice, payment or expense posts nothing.
template <MemberReader Record>
bool status_is(const Record& record, std::initializer_list<std::string_view> statuses) {
  return text_is_one_of(record, "status", statuses);
}

// A `sourceType` that is missing or not text mirrors nothing.
template <MemberReader Record>
bool mirrors(const Record& record, std::initializer_list<std::string_view> mirror_types) {
  return text_is_one_of(record, "sourceType", mirror_types);
}

template <MemberReader Record>
std::string invoice_reference(const Record& invoice) { return posted_invoice_reference(invoice); }
template <MemberReader Record>
std::string record_reference(const Record& record) { return posted_record_id(record); }

// Two outcomes must be kept apart here and in the rules below: no posting at all means the
// record's state posts nothing, while a posting with an empty amount means it should post but its
// stored amount cannot be used.
template <MemberReader Record>
std::optional<RecordPosting> invoice_posting(const Record& invoice) {
  if (!status_is(invoice, {"sent", "paid", "overdue"})) return std::nullopt;
  return RecordPosting{stored_amount(invoice, "total"), &kReceivableAccount, &kSalesRevenueAccount};
}

template <MemberReader Record>
std::optional<RecordPosting> payment_posting(const Record& payment) {
  // Cashier transactions and point-of-sale orders have drafts of their own, so posting their
  // mirrored payments too would count the same money twice.
  if (!status_is(payment, {"completed"}) || mirrors(payment, {"cashier", "pos"})) return std::nullopt;
  // The draft is made only to learn the debit account, so its empty reference and zero amount are
  // never used. Going through `payment_draft` keeps the choice between bank and cash in one place.
  const JournalDraft draft = payment_draft("", 0, payment.text("method"));
  return RecordPosting{stored_amount(payment, "amount"), draft.lines[0].account, &kReceivableAccount};
}

template <MemberReader Record>
std::optional<RecordPosting> expense_posting(const Record& expense) {
  // An expense mirrored from payroll is skipped because the payroll record posts its own accrual.
  if (!status_is(expense, {"approved"}) || mirrors(expense, {"payroll"})) return std::nullopt;
  return RecordPosting{stored_amount(expense, "amount"), &kOperatingExpensesAccount, &kPayableAccount};
}

template <MemberReader Record>
std::optional<RecordPosting> payroll_posting(const Record& record) {
  // A `gross` that is no amount leaves the record out, as its expense mirror is.
  std::optional<double> accrual = payroll_accrual_amount(record);
  // The accrual counts an unreadable `gross` as 0 and would yield a figure that looks valid, so
  // `gross` is checked again here. A text in `gross` empties the amount even when `employerCost`
  // is a number; a `gross` of 0 is an amount and passes. The result must also fit in cents.
  if ((record.has("gross") && !stored_amount(record, "gross")) || !fits_in_cents(*accrual)) accrual.reset();
  return RecordPosting{accrual, &kPayrollExpenseAccount, &kPayrollPayableAccount};
}

// Each kind's rules, for either way of reading its records.
template <class Record>
constexpr PostingRules<Record> kInvoiceRules{&invoice_reference<Record>, &invoice_posting<Record>};
// Payments, expenses and payroll share the plain record id as their reference; only invoices
// prefer a number of their own.
template <class Record>
constexpr PostingRules<Record> kPaymentRules{&record_reference<Record>, &payment_posting<Record>};
template <class Record>
constexpr PostingRules<Record> kExpenseRules{&record_reference<Record>, &expense_posting<Record>};
template <class Record>
constexpr PostingRules<Record> kPayrollRules{&record_reference<Record>, &payroll_posting<Record>};

// The members each kind's rules read (with the record's currency).
constexpr std::string_view kInvoiceFields[] = {"status", "total", "invoiceId", "_id", "currency", "exchangeRateToUsd"};
// When a rule starts to read another member, its name has to be added to the kind's list, or the
// indexed reading will not cover what the reading on values does.
constexpr std::string_view kPaymentFields[] = {"status", "sourceType", "amount", "method",
                                               "_id",    "currency",   "exchangeRateToUsd"};
// The expense's `category` is not listed, since only the first entry's memo needs it and that is
// built from the whole value.
constexpr std::string_view kExpenseFields[] = {"status", "sourceType", "amount", "_id", "currency", "exchangeRateToUsd"};
// No status is listed because the payroll rule tests none: a payroll record accrues whatever its
// state.
constexpr std::string_view kPayrollFields[] = {"employerCost", "gross", "zwNssaEmployer", "net",
                                               "netPay",       "amount", "_id",           "currency",
                                               "exchangeRateToUsd"};

JournalDraft first_invoice_entry(const json::object& invoice, double usd) {
  return invoice_draft(posted_invoice_reference(invoice), usd, text_member(invoice, "customerName"));
}
JournalDraft first_payment_entry(const json::object& payment, double usd) {
  return payment_draft(posted_record_id(payment), usd, text_member(payment, "method"));
}
JournalDraft first_expense_entry(const json::object& expense, double usd) {
  return expense_draft(posted_record_id(expense), usd, text_member(expense, "category"));
}
// The amount comes from the caller, so the accrual is not worked out again; only the reference and
// the label are read from the record.
JournalDraft first_payroll_entry(const json::object& record, double usd) {
  return payroll_draft(posted_record_id(record), usd, payroll_employee_label(record));
}

}  // namespace

const PostingSource kInvoicePostings{"invoice",          kInvoices,        kReceivableAccount, true,
                                     kInvoiceRules<ValueMembers>, kInvoiceRules<IndexedMembers>, kInvoiceFields,
                                     &first_invoice_entry, "Invoice adjusted", "Invoice deleted"};
// A payment's debit moves between cash and bank, so receivables, which each payment credits, is
// the measured account, and the flag is false.
const PostingSource kPaymentPostings{"payment",          kPayments,        kReceivableAccount, false,
                                     kPaymentRules<ValueMembers>, kPaymentRules<IndexedMembers>, kPaymentFields,
                                     &first_payment_entry, "Payment adjusted", "Payment deleted"};
const PostingSource kExpensePostings{"expense",          kExpenses,        kOperatingExpensesAccount, true,
                                     kExpenseRules<ValueMembers>, kExpenseRules<IndexedMembers>, kExpenseFields,
                                     &first_expense_entry, "Expense adjusted", "Expense deleted"};
const PostingSource kPayrollPostings{"payroll",          kPayrollRecords,  kPayrollExpenseAccount, true,
                                     kPayrollRules<ValueMembers>, kPayrollRules<IndexedMembers>, kPayrollFields,
                                     &first_payroll_entry, "Payroll adjusted", "Payroll deleted"};

std::span<const PostingSource* const> followed_posting_sources() {
  // The array is static, so the returned span stays valid after the call.
  static constexpr std::array<const PostingSource*, 4> kSources = {&kInvoicePostings, &kPaymentPostings,
                                                                   &kExpensePostings, &kPayrollPostings};
  return kSources;
}

const PostingSource* followed_posting_source(std::string_view source_type) {
  for (const PostingSource* source : followed_posting_sources()) {
    if (source->source_type == source_type) return source;
  }
  // Source types that post but are not followed, such as "cashier" and "pos", end here.
  return nullptr;
}

}  // namespace oak
