// The entries the posting rules and the backfill post, built without touching
// the store: accounts, memo and source reference of each kind of event. Pure,
// thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "accounting/journal_posting.hpp"
#include "json/json.hpp"

namespace oak {

// Where the till's money goes: cash on hand (1000) or the bank (1010).
enum class TillAccount { cash, bank };

// A cash-office transaction taken at the bank rather than in cash: its
// `paymentMethod` is "bank_transfer", or its account category is the bank
// (`accountCategoryId` "bank").
TillAccount till_account_of(const json::object& transaction);

// The id a record's entries carry as `sourceId`: its `_id` (text or "$oid"),
// the empty text when it has none.
std::string posted_record_id(const json::object& record);

// The reference an invoice is posted under: its `invoiceId` text, else its id.
std::string posted_invoice_reference(const json::object& invoice);

// Nothing for an amount of 0 or a type other than "sale", "deposit",
// "refund" and "withdrawal" (compared exactly).
std::optional<JournalDraft> cashier_transaction_draft(std::string_view transaction_id, std::string_view type,
                                                      double amount, std::optional<std::string_view> description,
                                                      TillAccount till = TillAccount::cash);
JournalDraft expense_draft(std::string_view expense_id, double amount, std::optional<std::string_view> category);
JournalDraft invoice_draft(std::string_view reference, double amount, std::optional<std::string_view> customer_name);
JournalDraft payment_draft(std::string_view reference, double amount, std::optional<std::string_view> method);
JournalDraft payroll_draft(std::string_view record_id, double amount, std::optional<std::string_view> employee);
// A completed point-of-sale order: its total with its sign, cash in.
JournalDraft pos_order_draft(std::string_view order_id, double total);

}  // namespace oak
