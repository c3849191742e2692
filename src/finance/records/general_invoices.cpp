/*
 * Keeps the invoices and payments of the caller's organisation together with the ledger entries
 * that follow from them. Creating a record stores it and posts it inside one change_together; a
 * new payment also settles its invoice in between. Updating or deleting an invoice first turns the
 * given key into an `_id` and a posted reference, because the shared record writes take an `_id`
 * while the ledger goes by the reference. Most reads load the organisation's documents and filter
 * them here; the payments list takes what the point-of-sale sweep hands back.
 */
#include "finance/records/general_invoices.hpp"

#include "accounting/ledger_true_up.hpp"
#include "accounting/posting_rules.hpp"
#include "core/ids.hpp"
#include "store/collection_store.hpp"
#include "finance/finance_org.hpp"
#include "finance/payment_mirror.hpp"
#include "finance/records/finance_record_kinds.hpp"
#include "finance/records/settlement.hpp"
#include "json/json_members.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// What the payments list orders by (kCreatedAtDesc).
constexpr std::string_view kPaymentListFields[] = {"createdAt"};

// A present `invoiceId` is kept whatever it holds, null included.
void number_new_invoice(json::object& invoice) {
  if (!invoice.contains("invoiceId")) invoice["invoiceId"] = new_random_id();
}

// The first invoice the key addresses: its `_id` and the reference its
// entries carry.
struct AddressedInvoice {
  std::string id;
  // Read before the change, so that the entries of an invoice about to be renumbered or deleted
  // can still be found.
  std::string reference;
};

// Fails with "Invoice not found" or the store's text.
Result<AddressedInvoice> addressed_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key) {
  OAK_ASSIGN_OR_RETURN(const json::array invoices, list_org_documents(app, kInvoices, caller.company_id));
  for (const json::value& invoice : invoices) {
    if (!matches_invoice_key(invoice, invoice_key)) continue;
    // The first match decides. If it has no usable `_id`, the search ends with "Invoice not found"
    // and does not go on to a later invoice with the same key.
    if (std::optional<std::string> id = id_member(invoice, "_id")) {
      return AddressedInvoice{*id, posted_invoice_reference(invoice.as_object())};
    }
    break;
  }
  return fail("Invoice not found");
}

}  // namespace

Result<json::object> create_finance_invoice(const AppState& app, const Caller& caller, const json::value& payload) {
  json::object invoice;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    // The numbering runs as part of the insert, so a generated `invoiceId` is already in the
    // stored record that is posted next.
    OAK_ASSIGN_OR_RETURN(invoice, insert_finance_record(app, caller, kFinanceInvoiceKind, payload, &number_new_invoice));
    return follow_record_posting(app, caller.company_id, kInvoicePostings, json::value(invoice));
  }));
  return invoice;
}

Result<json::value> get_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key) {
  OAK_ASSIGN_OR_RETURN(json::array invoices, list_org_documents(app, kInvoices, caller.company_id));
  for (json::value& invoice : invoices) {
    // The default storage_ptr puts the answer on the default memory resource; a plain move would
    // leave it tied to the resource of the array it came from.
    if (matches_invoice_key(invoice, invoice_key)) return json::value(std::move(invoice), json::storage_ptr());
  }
  // No match is an answer here, not a failure as it is for update and delete.
  return json::value(nullptr);
}

Result<json::object> update_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key,
                                            const json::value& patch) {
  // Must come before the patch, which may change the very number the key names and the reference
  // compared below.
  OAK_ASSIGN_OR_RETURN(const AddressedInvoice before, addressed_invoice(app, caller, invoice_key));
  json::object updated;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(updated, patch_finance_record(app, caller, kFinanceInvoiceKind, before.id, patch));
    // An edit of its number moves its postings to the new reference (posted
    // by the write's follow-up): what the old one holds is reversed.
    if (posted_invoice_reference(updated) == before.reference) return {};
    // An invoice renumbered from A-1 to A-2 gets here with A-1. It runs inside the same change as
    // the patch, so a failure here fails the update as well.
    return follow_posting(app, caller.company_id, {.source = kInvoicePostings, .source_id = before.reference});
  }));
  return updated;
}

Result<bool> delete_finance_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key) {
  OAK_ASSIGN_OR_RETURN(const AddressedInvoice invoice, addressed_invoice(app, caller, invoice_key));
  // Both halves are needed: the `_id` finds the record to remove, the reference finds the entries
  // to reverse.
  OAK_TRY(delete_followed_record(app, caller, kFinanceInvoiceKind, invoice.id, kInvoicePostings, invoice.reference));
  return true;
}

Result<json::array> list_finance_invoices(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id,
                                          const std::optional<DateRangeInput>& range) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  const Period period = range ? date_range_period(range->start_date, range->end_date) : Period{};
  OAK_ASSIGN_OR_RETURN(const json::array invoices, list_org_documents(app, kInvoices, org));
  json::array kept;
  for (const json::value& invoice : invoices) {
    // The window tests when the record was created, not a date the invoice itself bears.
    if (passes_date_window(member_of(invoice, "createdAt"), period, Undated::kept)) kept.push_back(invoice);
  }
  sort_by_created_at_desc(kept);
  return kept;
}

Result<json::object> create_finance_payment(const AppState& app, const Caller& caller, const json::value& payload) {
  json::object payment;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(payment, insert_finance_record(app, caller, kFinancePaymentKind, payload));
    const json::value stored(payment);
    // Settling comes before posting, and a failure here returns at once, so the payment is not
    // posted.
    OAK_TRY(mark_invoice_paid(app, caller.company_id, stored));
    return post_new_record(app, caller.company_id, kPaymentPostings, stored);
  }));
  return payment;
}

Result<json::object> update_finance_payment(const AppState& app, const Caller& caller, std::string_view payment_id,
                                            const json::value& patch) {
  // Unlike an invoice, a payment is addressed by its `_id` alone, so there is no key to resolve
  // and no old reference to clear. The shared patch refuses a payment that mirrors a till
  // transaction or order.
  return patch_finance_record(app, caller, kFinancePaymentKind, payment_id, patch);
}

Result<JsonTextArray> list_finance_payments(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(const std::string org, resolve_finance_org(caller.company_id, org_id));
  // kPaymentListFields has to name what kCreatedAtDesc sorts by, since these are the members the
  // sweep is asked to index for the ordering below.
  OAK_ASSIGN_OR_RETURN(const SweptPayments swept, sweep_pos_payments(app, org, {.payments = kPaymentListFields}));
  return swept.payments.texts_in_order(kCreatedAtDesc);
}

Result<json::array> payments_by_invoice(const AppState& app, const Caller& caller, std::string_view invoice_key) {
  OAK_ASSIGN_OR_RETURN(const json::array payments, list_org_documents(app, kPayments, caller.company_id));
  json::array kept;
  for (const json::value& payment : payments) {
    // The invoice itself is never looked up, so an unknown key gives an empty list and not a
    // failure.
    if (payment_matches_invoice(payment, invoice_key)) kept.push_back(payment);
  }
  sort_by_created_at_desc(kept);
  return kept;
}

}  // namespace oak
