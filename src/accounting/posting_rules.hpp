// The entries the posting rules and the backfill post, built without touching
// the store: accounts, memo and source reference of each kind of event. Pure,
// thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "accounting/journal_posting.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// Where the till's money goes: cash on hand (1000) or the bank (1010).
enum class TillAccount { cash, bank };

// The record rules below run on any member reader (json/member_readers.hpp):
// on values, and on a read without a tree that indexes the members they name.

// A cash-office transaction taken at the bank rather than in cash: its
// `paymentMethod` is "bank_transfer", or its account category is the bank
// (`accountCategoryId` "bank").
template <MemberReader Transaction>
TillAccount till_account_of(const Transaction& transaction) {
  const bool bank = transaction.text("paymentMethod") == "bank_transfer" || transaction.text("accountCategoryId") == "bank";
  return bank ? TillAccount::bank : TillAccount::cash;
}

// The id a record's entries carry as `sourceId`: its `_id` (text or "$oid"),
// the empty text when it has none.
template <MemberReader Record>
std::string posted_record_id(const Record& record) {
  return record.id("_id").value_or("");
}

// The reference an invoice is posted under: its `invoiceId` text, else its id.
template <MemberReader Invoice>
std::string posted_invoice_reference(const Invoice& invoice) {
  if (std::optional<std::string_view> number = invoice.text("invoiceId")) return std::string(*number);
  return posted_record_id(invoice);
}

// The text each rule's `sourceRef` puts before the record's reference (a
// cash-office transaction's is "cashier:<type>:"), for a caller that asks
// whether a reference is taken before drafting the entry.
inline constexpr std::string_view kInvoiceIssuedRef = "invoice:issued:";
inline constexpr std::string_view kPaymentCompletedRef = "payment:completed:";
inline constexpr std::string_view kExpenseApprovedRef = "expense:approved:";
inline constexpr std::string_view kPosCompletedRef = "pos:completed:";
std::string cashier_transaction_ref(std::string_view transaction_id, std::string_view type);

// The same rules on a value.
inline TillAccount till_account_of(const json::object& transaction) { return till_account_of(ValueMembers(transaction)); }
inline std::string posted_record_id(const json::object& record) { return posted_record_id(ValueMembers(record)); }
inline std::string posted_invoice_reference(const json::object& invoice) {
  return posted_invoice_reference(ValueMembers(invoice));
}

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
