/*
 * Describes invoices, payments and expenses as record kinds, each with a hook that carries an
 * update on to the ledger, and offers insert, find and patch over them. Insert builds and stores
 * the document itself, while find and patch pass the kind to the general record functions. Money
 * members are checked before a write, and the hooks do nothing for changes other than updates.
 */
#include "finance/service/finance_record_kinds.hpp"

#include <array>

#include "core/ids.hpp"
#include "finance/service/settlement.hpp"
#include "json/json_members.hpp"
#include "store_util/org_documents.hpp"
#include "accounting/ops_postings.hpp"
#include "finance/finance_values.hpp"
#include "money/money_amount.hpp"

namespace oak {
namespace {

// The amounts an invoice, a payment or an expense carries.
constexpr std::array<std::string_view, 4> kFinanceMoneyKeys = {"total", "subtotal", "tax", "amount"};

// Both calls run on each update, whatever member changed, so neither may count on being reached
// only once per invoice.
void after_invoice_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& invoice) {
  if (change != RecordChange::updated) return;
  post_invoice_if_issued(app, caller.company_id, invoice);
  adjust_invoice_posting(app, caller.company_id, invoice);
}

// The invoice is settled before the payment itself is posted. The payment's status is not tested
// here, so both calls receive payments in any state.
void after_payment_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& payment) {
  if (change != RecordChange::updated) return;
  mark_invoice_paid(app, caller.company_id, payment);
  post_payment_if_completed(app, caller.company_id, payment);
}

// An approved expense is booked once; a payroll expense never is, since its
// payroll record carries the posting.
void after_expense_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& expense) {
  // This tests the status after the update, not whether it changed, so a later edit of an approved
  // expense gets here again; booking it once rests on post_expense_entry.
  if (change != RecordChange::updated || !text_field_equals(expense, "status", "approved")) return;
  if (text_field_equals(expense, "sourceType", "payroll")) return;
  post_expense_entry(app, caller.company_id, id_member(expense, "_id").value_or(""),
                     number_value(member_of(expense, "amount")).value_or(0.0), text_member(expense, "category"),
                     record_currency_of(expense.as_object()));
}

}  // namespace

// The word goes into the error texts: a payload that is not an object fails with "Invalid invoice
// payload" for this kind.
const RecordKind kFinanceInvoiceKind{.collection = kInvoices, .word = "invoice",
                                     .after_write = &after_invoice_write};
const RecordKind kFinancePaymentKind{.collection = kPayments, .word = "payment",
                                     .after_write = &after_payment_write};
const RecordKind kFinanceExpenseKind{.collection = kExpenses, .word = "expense",
                                     .after_write = &after_expense_write};

Result<json::object> insert_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                           const json::value& payload, void (*complete)(json::object& document)) {
  // This test comes first because get_object below needs the payload to be an object.
  if (!payload.is_object()) return fail("Invalid " + std::string(kind.word) + " payload");
  OAK_TRY(check_money_members(payload, kFinanceMoneyKeys));
  // Works on a copy, as the payload is const. An `_id` or `createdAt` sent by the client is
  // dropped and `orgId` is overwritten, so the payload cannot choose the record's identity, age or
  // school.
  json::object document = payload.get_object();
  document.erase("_id");
  document.erase("createdAt");
  document["orgId"] = caller.company_id;
  document["createdAt"] = now_iso_string();
  // Runs after the fixed members are set, so the callback can read them, and whatever it changes,
  // those members included, is what gets stored. Null means there is nothing to complete.
  if (complete != nullptr) complete(document);
  return insert_org_document(app, kind.collection, caller.company_id, std::move(document));
}

Result<json::object> find_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                         std::string_view id) {
  return get_record(app, caller, kind, id);
}

Result<json::object> patch_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                          std::string_view id, const json::value& patch) {
  OAK_TRY(check_money_members(patch, kFinanceMoneyKeys));
  OAK_ASSIGN_OR_RETURN(json::value updated, update_record(app, caller, kind, id, patch));
  // A successful update can still carry a value that is not an object; it is reported as not
  // found, which also keeps the get_object below valid.
  if (!updated.is_object()) return fail(not_found_text(kind));
  return std::move(updated.get_object());
}

}  // namespace oak
