#include "finance/records/finance_record_kinds.hpp"

#include <array>

#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "finance/records/invoice_numbers.hpp"
#include "finance/records/settlement.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "accounting/ledger_true_up.hpp"
#include "finance/finance_values.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"

namespace oak {
namespace {

// The amounts an invoice, a payment or an expense carries.
constexpr std::array<std::string_view, 4> kFinanceMoneyKeys = {"total", "subtotal", "tax", "amount"};

// Each write of a record that posts is followed by the ledger.
void after_invoice_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& invoice) {
  if (change == RecordChange::updated) follow_record_posting(app, caller.company_id, kInvoicePostings, invoice);
}

void after_payment_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& payment) {
  if (change != RecordChange::updated) return;
  mark_invoice_paid(app, caller.company_id, payment);
  follow_record_posting(app, caller.company_id, kPaymentPostings, payment);
}

void after_expense_write(const AppState& app, const Caller& caller, RecordChange change, const json::value& expense) {
  if (change == RecordChange::updated) follow_record_posting(app, caller.company_id, kExpensePostings, expense);
}

}  // namespace

const RecordKind kFinanceInvoiceKind{.collection = kInvoices,
                                     .word = "invoice",
                                     .held_fields = kInvoiceNumberFields,
                                     .check_insert = &check_new_invoice_number,
                                     .after_merge = &check_renumbered_invoice,
                                     .after_write = &after_invoice_write};
const RecordKind kFinancePaymentKind{.collection = kPayments, .word = "payment",
                                     .after_write = &after_payment_write};
const RecordKind kFinanceExpenseKind{.collection = kExpenses, .word = "expense",
                                     .after_write = &after_expense_write};

Result<json::object> insert_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                           const json::value& payload, void (*complete)(json::object& document)) {
  if (!payload.is_object()) return fail("Invalid " + std::string(kind.word) + " payload");
  OAK_TRY(check_money_members(payload, kFinanceMoneyKeys));
  json::object document = payload.get_object();
  document.erase("_id");
  document.erase("createdAt");
  document["orgId"] = caller.company_id;
  document["createdAt"] = now_iso_string();
  if (complete != nullptr) complete(document);
  OAK_TRY(fix_new_record_rate(document, school_rates(app, caller.company_id)));
  if (kind.check_insert == nullptr) return insert_org_document(app, kind.collection, caller.company_id, std::move(document));
  return insert_org_document(app, kind.collection, caller.company_id, std::move(document), kind.held_fields,
                             [&](const CollectionText& read, json::object& held_document) {
                               return kind.check_insert(HeldRecords{app, caller, read, {}}, held_document);
                             });
}

Status delete_followed_record(const AppState& app, const Caller& caller, const RecordKind& kind, std::string_view id,
                              const PostingSource& postings, std::string_view reference) {
  return change_together(app.db_dir(), [&]() -> Status {
    OAK_TRY(delete_record(app, caller, kind, id));
    return follow_posting(app, caller.company_id, {.source = postings, .source_id = reference});
  });
}

Result<json::object> find_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                         std::string_view id) {
  return get_record(app, caller, kind, id);
}

Result<json::object> patch_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                          std::string_view id, const json::value& patch) {
  OAK_ASSIGN_OR_RETURN(const json::object stored, find_finance_record(app, caller, kind, id));
  OAK_TRY(check_money_members(patch, kFinanceMoneyKeys));
  json::value rated = patch;
  if (json::object* fields = rated.if_object()) {
    OAK_TRY(fix_patch_rate(*fields, stored, kFinanceMoneyKeys, school_rates(app, caller.company_id)));
  }
  OAK_ASSIGN_OR_RETURN(json::value updated, update_record(app, caller, kind, id, rated));
  if (!updated.is_object()) return fail(not_found_text(kind));
  return std::move(updated.get_object());
}

}  // namespace oak
