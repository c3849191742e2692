#include "accounting/posting_sources.hpp"

#include <array>

#include "accounting/payroll_accrual.hpp"
#include "accounting/posting_rules.hpp"
#include "db/collection_names.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

bool status_is(const json::object& record, std::initializer_list<std::string_view> statuses) {
  const std::optional<std::string_view> status = text_member(record, "status");
  for (std::string_view wanted : statuses) {
    if (status == wanted) return true;
  }
  return false;
}

// A `sourceType` that is missing or not text mirrors nothing.
bool mirrors(const json::object& record, std::initializer_list<std::string_view> mirror_types) {
  const std::optional<std::string_view> source_type = text_member(record, "sourceType");
  for (std::string_view mirror : mirror_types) {
    if (source_type == mirror) return true;
  }
  return false;
}

std::string invoice_reference(const json::object& invoice) { return posted_invoice_reference(invoice); }
std::string record_reference(const json::object& record) { return posted_record_id(record); }

std::optional<RecordPosting> invoice_posting(const json::object& invoice) {
  if (!status_is(invoice, {"sent", "paid", "overdue"})) return std::nullopt;
  return RecordPosting{money_member(invoice, "total"), &kReceivableAccount, &kSalesRevenueAccount};
}

std::optional<RecordPosting> payment_posting(const json::object& payment) {
  if (!status_is(payment, {"completed"}) || mirrors(payment, {"cashier", "pos"})) return std::nullopt;
  const JournalDraft draft = payment_draft("", 0, text_member(payment, "method"));
  return RecordPosting{money_member(payment, "amount"), draft.lines[0].account, &kReceivableAccount};
}

std::optional<RecordPosting> expense_posting(const json::object& expense) {
  if (!status_is(expense, {"approved"}) || mirrors(expense, {"payroll"})) return std::nullopt;
  return RecordPosting{money_member(expense, "amount"), &kOperatingExpensesAccount, &kPayableAccount};
}

std::optional<RecordPosting> payroll_posting(const json::object& record) {
  return RecordPosting{payroll_accrual_amount(record), &kPayrollExpenseAccount, &kPayrollPayableAccount};
}

JournalDraft first_invoice_entry(const json::object& invoice, double usd) {
  return invoice_draft(invoice_reference(invoice), usd, text_member(invoice, "customerName"));
}
JournalDraft first_payment_entry(const json::object& payment, double usd) {
  return payment_draft(record_reference(payment), usd, text_member(payment, "method"));
}
JournalDraft first_expense_entry(const json::object& expense, double usd) {
  return expense_draft(record_reference(expense), usd, text_member(expense, "category"));
}
JournalDraft first_payroll_entry(const json::object& record, double usd) {
  return payroll_draft(record_reference(record), usd, payroll_employee_label(record));
}

}  // namespace

const PostingSource kInvoicePostings{"invoice",          kInvoices,          kReceivableAccount, true,
                                     &invoice_reference, &invoice_posting,   &first_invoice_entry,
                                     "Invoice adjusted", "Invoice deleted"};
const PostingSource kPaymentPostings{"payment",         kPayments,         kReceivableAccount, false,
                                     &record_reference, &payment_posting,  &first_payment_entry,
                                     "Payment adjusted", "Payment deleted"};
const PostingSource kExpensePostings{"expense",         kExpenses,         kOperatingExpensesAccount, true,
                                     &record_reference, &expense_posting,  &first_expense_entry,
                                     "Expense adjusted", "Expense deleted"};
const PostingSource kPayrollPostings{"payroll",         kPayrollRecords,   kPayrollExpenseAccount, true,
                                     &record_reference, &payroll_posting,  &first_payroll_entry,
                                     "Payroll adjusted", "Payroll deleted"};

std::span<const PostingSource* const> followed_posting_sources() {
  static constexpr std::array<const PostingSource*, 4> kSources = {&kInvoicePostings, &kPaymentPostings,
                                                                   &kExpensePostings, &kPayrollPostings};
  return kSources;
}

const PostingSource* followed_posting_source(std::string_view source_type) {
  for (const PostingSource* source : followed_posting_sources()) {
    if (source->source_type == source_type) return source;
  }
  return nullptr;
}

}  // namespace oak
