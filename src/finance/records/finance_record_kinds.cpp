#include "finance/records/finance_record_kinds.hpp"

#include <array>

#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "finance/records/invoice_lines.hpp"
#include "finance/records/invoice_numbers.hpp"
#include "finance/records/settlement.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "accounting/ledger_true_up.hpp"
#include "finance/finance_values.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

// The amounts an invoice, a payment or an expense carries.
constexpr std::array<std::string_view, 4> kFinanceMoneyKeys = {"total", "subtotal", "tax", "amount"};

// The members only the program's mirrors write: the marks of a record that
// mirrors another (a till sale, a point-of-sale order, a payroll record).
constexpr std::array<std::string_view, 3> kMirrorMarkers = {"sourceType", "sourceRef", "sourceId"};

void drop_mirror_markers(json::object& fields) {
  for (std::string_view key : kMirrorMarkers) fields.erase(key);
}

// The source a stored payment or expense mirrors, by its `sourceType`, when
// it is one the mirrors write; none for a record of the finance pages' own.
std::optional<std::string_view> mirrored_source(const RecordKind& kind, const json::object& stored) {
  const std::optional<std::string_view> type = text_member(stored, "sourceType");
  if (!type) return std::nullopt;
  const bool mirrored = &kind == &kFinancePaymentKind ? *type == "cashier" || *type == "pos"
                        : &kind == &kFinanceExpenseKind ? *type == "payroll"
                                                        : false;
  if (!mirrored) return std::nullopt;
  return non_empty_text_member(stored, "sourceRef").value_or(*type);
}

// A mirror changes only with its source, so the list, the source and the
// ledger tell one story.
Status check_not_mirrored(const RecordKind& kind, const json::object& stored) {
  const std::optional<std::string_view> source = mirrored_source(kind, stored);
  if (!source) return {};
  return fail(ascii_capitalized(kind.word) + " mirrors " + std::string(*source) + ": change it at its source");
}

Status check_payment_delete(const HeldRecords&, const json::value& payment) {
  return payment.is_object() ? check_not_mirrored(kFinancePaymentKind, payment.get_object()) : Status{};
}
Status check_expense_delete(const HeldRecords&, const json::value& expense) {
  return expense.is_object() ? check_not_mirrored(kFinanceExpenseKind, expense.get_object()) : Status{};
}

// Each write of a record that posts is followed by the ledger, in the same
// commit: a posting that fails stores neither.
Status follow_invoice_write(const AppState& app, const Caller& caller, RecordChange change,
                            const json::value& invoice) {
  if (change != RecordChange::updated) return {};
  return follow_record_posting(app, caller.company_id, kInvoicePostings, invoice);
}

Status follow_payment_write(const AppState& app, const Caller& caller, RecordChange change,
                            const json::value& payment) {
  if (change != RecordChange::updated) return {};
  OAK_TRY(mark_invoice_paid(app, caller.company_id, payment));
  return follow_record_posting(app, caller.company_id, kPaymentPostings, payment);
}

Status follow_expense_write(const AppState& app, const Caller& caller, RecordChange change,
                            const json::value& expense) {
  if (change != RecordChange::updated) return {};
  return follow_record_posting(app, caller.company_id, kExpensePostings, expense);
}

// An invoice patch that changes its lines or figures leaves them agreeing
// (check_invoice_lines on the invoice as the patch makes it); an older
// invoice's other edits are taken as they were.
Status check_patched_lines(const json::object& stored, const json::object& patch) {
  json::object patched = stored;
  for (const auto& member : patch) patched.insert_or_assign(member.key(), member.value());
  return check_invoice_lines(patched);
}

}  // namespace

const RecordKind kFinanceInvoiceKind{.collection = kInvoices,
                                     .word = "invoice",
                                     .held_fields = kInvoiceNumberFields,
                                     .check_insert = &check_new_invoice_number,
                                     .after_merge = &check_renumbered_invoice,
                                     .follow_write = &follow_invoice_write};
const RecordKind kFinancePaymentKind{.collection = kPayments,
                                     .word = "payment",
                                     .check_delete = &check_payment_delete,
                                     .follow_write = &follow_payment_write};
const RecordKind kFinanceExpenseKind{.collection = kExpenses,
                                     .word = "expense",
                                     .check_delete = &check_expense_delete,
                                     .follow_write = &follow_expense_write};

Result<json::object> insert_finance_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                           const json::value& payload, void (*complete)(json::object& document)) {
  if (!payload.is_object()) return fail("Invalid " + std::string(kind.word) + " payload");
  json::object document = payload.get_object();
  OAK_TRY(take_money_members(document, kFinanceMoneyKeys));
  if (&kind == &kFinanceInvoiceKind) OAK_TRY(check_invoice_lines(document));
  drop_mirror_markers(document);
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
  OAK_TRY(check_not_mirrored(kind, stored));
  json::value rated = patch;
  if (json::object* fields = rated.if_object()) {
    OAK_TRY(take_money_members(*fields, kFinanceMoneyKeys));
    if (&kind == &kFinanceInvoiceKind && touches_invoice_lines(*fields)) OAK_TRY(check_patched_lines(stored, *fields));
    drop_mirror_markers(*fields);
    OAK_TRY(fix_patch_rate(*fields, stored, kFinanceMoneyKeys, school_rates(app, caller.company_id)));
  }
  // The record and what its write posts (the kind's follow_write) commit together.
  json::value updated;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(updated, update_record(app, caller, kind, id, rated));
    return {};
  }));
  if (!updated.is_object()) return fail(not_found_text(kind));
  return std::move(updated.get_object());
}

}  // namespace oak
