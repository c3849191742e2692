/*
 * Turns the facts of one business event into a two-line journal draft in memory. Each kind of
 * event picks its accounts, memo and reference prefix, and all of them build the entry through one
 * helper, so the debit and the credit carry the same amount. The caller supplies that amount,
 * which is not converted or rounded here.
 */
#include "accounting/posting_rules.hpp"

#include <cmath>
#include <string>

#include "accounting/default_chart.hpp"

namespace oak {
namespace {

// "<prefix> — <detail>" when a detail is given (the empty text included).
std::string memo_with(std::string_view prefix, std::optional<std::string_view> detail) {
  // "Expense" with the detail "Travel" gives "Expense — Travel"; without a detail the prefix
  // stands alone.
  std::string memo(prefix);
  if (detail) {
    memo += " \u2014 ";
    memo += *detail;
  }
  return memo;
}

// Two lines of `amount`: the debit line, then the credit line.
JournalDraft two_line_draft(std::string_view source_type, std::string_view source_prefix, std::string_view source_id,
                            std::string memo, const DefaultAccount& debit, const DefaultAccount& credit,
                            double amount) {
  JournalDraft draft;
  draft.source_type = source_type;
  draft.source_ref = std::string(source_prefix) + std::string(source_id);
  draft.source_id = std::string(source_id);
  draft.memo = std::move(memo);
  // The lines hold the accounts' addresses, not copies, so the accounts passed in must outlive the
  // draft.
  draft.lines = {JournalLine{&debit, amount, 0.0}, JournalLine{&credit, 0.0, amount}};
  return draft;
}

}  // namespace

std::string cashier_transaction_ref(std::string_view transaction_id, std::string_view type) {
  return "cashier:" + std::string(type) + ":" + std::string(transaction_id);
}

std::optional<JournalDraft> cashier_transaction_draft(std::string_view transaction_id, std::string_view type,
                                                      double amount, std::optional<std::string_view> description,
                                                      TillAccount till_account) {
  const bool money_in = type == "sale" || type == "deposit";
  const bool money_out = type == "refund" || type == "withdrawal";
  if (amount == 0.0 || !(money_in || money_out)) return std::nullopt;
  const DefaultAccount& till = till_account == TillAccount::bank ? kBankAccount : kCashAccount;
  // The type alone decides the direction, so the amount's sign is dropped: a refund of 25 or of
  // -25 debits cashier revenue and credits the till with 25.
  JournalDraft draft = two_line_draft("cashier", "", transaction_id, std::string(description.value_or(type)),
                                      money_in ? till : kCashierRevenueAccount, money_in ? kCashierRevenueAccount : till,
                                      std::fabs(amount));
  // The helper knows only a prefix and an id, so its reference is replaced by one that names the
  // type: a sale "t1" gets "cashier:sale:t1", while `source_id` stays "t1".
  draft.source_ref = cashier_transaction_ref(transaction_id, type);
  return draft;
}

JournalDraft expense_draft(std::string_view expense_id, double amount, std::optional<std::string_view> category) {
  return two_line_draft("expense", kExpenseApprovedRef, expense_id, memo_with("Expense", category),
                        kOperatingExpensesAccount, kPayableAccount, amount);
}

JournalDraft invoice_draft(std::string_view reference, double amount, std::optional<std::string_view> customer_name) {
  return two_line_draft("invoice", kInvoiceIssuedRef, reference, memo_with("Invoice issued", customer_name),
                        kReceivableAccount, kSalesRevenueAccount, amount);
}

JournalDraft payment_draft(std::string_view reference, double amount, std::optional<std::string_view> method) {
  // Exact comparison: a missing method or any other text means cash. The payment rule in
  // posting_sources.cpp reads the account chosen here from the draft's first line, so the debit
  // line must stay first.
  const bool to_bank = method && (*method == "check" || *method == "bank_transfer");
  return two_line_draft("payment", kPaymentCompletedRef, reference, "Payment received",
                        to_bank ? kBankAccount : kCashAccount, kReceivableAccount, amount);
}

JournalDraft payroll_draft(std::string_view record_id, double amount, std::optional<std::string_view> employee) {
  return two_line_draft("payroll", "payroll:accrued:", record_id, memo_with("Payroll", employee),
                        kPayrollExpenseAccount, kPayrollPayableAccount, amount);
}

// Unlike a cashier amount, a total of -5 stays -5 on both lines.
JournalDraft pos_order_draft(std::string_view order_id, double total) {
  return two_line_draft("pos", kPosCompletedRef, order_id, "POS sale", kCashAccount, kCashierRevenueAccount, total);
}

}  // namespace oak
