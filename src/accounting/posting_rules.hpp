// The entries the posting rules and the backfill post, built without touching
// the store: accounts, memo and source reference of each kind of event. Pure,
// thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "accounting/journal_posting.hpp"

namespace oak {

// Nothing for an amount of 0 or a type other than "sale", "deposit",
// "refund" and "withdrawal" (compared exactly).
std::optional<JournalDraft> cashier_transaction_draft(std::string_view transaction_id, std::string_view type,
                                                      double amount, std::optional<std::string_view> description);
JournalDraft expense_draft(std::string_view expense_id, double amount, std::optional<std::string_view> category);
JournalDraft invoice_draft(std::string_view reference, double amount, std::optional<std::string_view> customer_name);
JournalDraft payment_draft(std::string_view reference, double amount, std::optional<std::string_view> method);
JournalDraft payroll_draft(std::string_view record_id, double amount, std::optional<std::string_view> employee);
// A completed point-of-sale order: its total with its sign, cash in.
JournalDraft pos_order_draft(std::string_view order_id, double total);

}  // namespace oak
