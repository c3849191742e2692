#include "accounting/ops_postings.hpp"

#include <cmath>
#include <string>

#include "accounting/accounting_setup.hpp"
#include "accounting/default_chart.hpp"
#include "accounting/journal_posting.hpp"

namespace oak {
namespace {

struct Posting {
  std::string_view source_type;
  std::string_view source_prefix;
  std::string_view source_id;
  std::string memo;
  const DefaultAccount& debit;
  const DefaultAccount& credit;
  double amount;
};

// "<prefix> — <detail>" when a detail is given (the empty text included).
std::string memo_with(std::string_view prefix, std::optional<std::string_view> detail) {
  std::string memo(prefix);
  if (detail) {
    memo += " \u2014 ";
    memo += *detail;
  }
  return memo;
}

// Posts behind the gate. The rules are side effects of their callers' own
// writes, so nothing here may reach the caller, an exception included.
void post_if_enabled(const AppState& app, std::string_view org_id, const Posting& posting) noexcept {
  try {
    if (!auto_post_enabled(app, org_id)) return;
    json::array lines;
    lines.push_back(journal_line(posting.debit.code, posting.debit.name, posting.amount, 0.0));
    lines.push_back(journal_line(posting.credit.code, posting.credit.name, 0.0, posting.amount));
    std::string source_ref(posting.source_prefix);
    source_ref += posting.source_id;
    (void)post_journal_entry(app, org_id, source_ref, posting.source_type, posting.source_id, posting.memo,
                             std::move(lines));
  } catch (...) {
  }
}

}  // namespace

void post_cashier_transaction_entry(const AppState& app, std::string_view org_id, std::string_view transaction_id,
                                    std::string_view type, double amount, std::optional<std::string_view> description) {
  const bool money_in = type == "sale" || type == "deposit";
  const bool money_out = type == "refund" || type == "withdrawal";
  if (amount == 0.0 || !(money_in || money_out)) return;
  const std::string prefix = "cashier:" + std::string(type) + ":";
  post_if_enabled(app, org_id,
                  {"cashier", prefix, transaction_id, std::string(description.value_or(type)),
                   money_in ? kCashAccount : kCashierRevenueAccount, money_in ? kCashierRevenueAccount : kCashAccount,
                   std::fabs(amount)});
}

void post_expense_entry(const AppState& app, std::string_view org_id, std::string_view expense_id, double amount,
                        std::optional<std::string_view> category) {
  post_if_enabled(app, org_id,
                  {"expense", "expense:approved:", expense_id, memo_with("Expense", category),
                   kOperatingExpensesAccount, kPayableAccount, amount});
}

void post_invoice_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> customer_name) {
  post_if_enabled(app, org_id,
                  {"invoice", "invoice:issued:", reference, memo_with("Invoice issued", customer_name),
                   kReceivableAccount, kSalesRevenueAccount, amount});
}

void post_payment_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> method) {
  const bool to_bank = method && (*method == "check" || *method == "bank_transfer");
  post_if_enabled(app, org_id,
                  {"payment", "payment:completed:", reference, "Payment received",
                   to_bank ? kBankAccount : kCashAccount, kReceivableAccount, amount});
}

void post_payroll_entry(const AppState& app, std::string_view org_id, std::string_view record_id, double amount,
                        std::optional<std::string_view> employee) {
  post_if_enabled(app, org_id,
                  {"payroll", "payroll:accrued:", record_id, memo_with("Payroll", employee), kPayrollExpenseAccount,
                   kPayrollPayableAccount, amount});
}

}  // namespace oak
