// The posting rules: each turns one business event of another area into a
// balanced two-line journal entry (debit line first), under a source
// reference that makes posting the same event again a no-op. Each seeds the
// organisation's ledger, posts nothing while automatic posting is off, and
// never fails its caller: every failure inside is dropped without a word.
// Each amount is in the source record's currency (`currency`, none: dollars)
// and is posted in the ledger's US dollars (ledger_currency.hpp); one that no
// usable rate converts is not posted.
// Thread-safe. Call them after the caller's own write has finished.
#pragma once

#include <optional>
#include <string_view>

#include "accounting/ledger_currency.hpp"
#include "accounting/posting_rules.hpp"
#include "core/app_state.hpp"

namespace oak {

// "sale" and "deposit" debit the till's account and credit 4100, "refund" and
// "withdrawal" the other way round, each with the amount's magnitude; any
// other type (compared exactly) or an amount of 0 posts nothing. The till's
// account is 1010 for money taken at the bank, else 1000. Memo: the description, else the type. Source
// "cashier:<type>:<id>".
void post_cashier_transaction_entry(const AppState& app, std::string_view org_id, std::string_view transaction_id,
                                    std::string_view type, double amount, std::optional<std::string_view> description,
                                    const RecordCurrency& currency = {},
                                    TillAccount till = TillAccount::cash);

// Debit 5000, credit 2000 with the amount as given. Memo "Expense — <category>"
// or "Expense". Source "expense:approved:<id>".
void post_expense_entry(const AppState& app, std::string_view org_id, std::string_view expense_id, double amount,
                        std::optional<std::string_view> category, const RecordCurrency& currency = {});

// Debit 1100, credit 4000 with the total as given. Memo "Invoice issued —
// <customer>" or "Invoice issued". Source "invoice:issued:<reference>".
void post_invoice_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> customer_name, const RecordCurrency& currency = {});

// Debit 1010 when the method is exactly "check" or "bank_transfer", else
// 1000; credit 1100; the amount as given. Memo "Payment received". Source
// "payment:completed:<reference>".
void post_payment_entry(const AppState& app, std::string_view org_id, std::string_view reference, double amount,
                        std::optional<std::string_view> method, const RecordCurrency& currency = {});

// Debit 5100, credit 2100 with the amount as given. Memo "Payroll —
// <employee>" or "Payroll". Source "payroll:accrued:<record id>".
void post_payroll_entry(const AppState& app, std::string_view org_id, std::string_view record_id, double amount,
                        std::optional<std::string_view> employee, const RecordCurrency& currency = {});

}  // namespace oak
