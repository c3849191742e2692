/*
 * Carries a written invoice or payment through to the ledger, and a fully paid invoice to status
 * "paid". Corrections and reversals share one helper that takes the total the ledger should end
 * at, so a reversal is a correction to 0. First posting and later corrections use the same source
 * reference, which ties them together. Nothing is kept between calls: settling reads the stored
 * invoices and payments afresh each time.
 */
#include "finance/service/settlement.hpp"

#include <optional>
#include <string>

#include "accounting/default_chart.hpp"
#include "accounting/ledger_true_up.hpp"
#include "accounting/ops_postings.hpp"
#include "accounting/posting_rules.hpp"
#include "core/ids.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "json/json_members.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

// The invoice's source reference in the ledger, as the backfill and its
// repair read it.
std::string invoice_reference(const json::value& invoice) {
  // get_object() requires an object, so anything else gives an empty reference.
  return invoice.is_object() ? posted_invoice_reference(invoice.get_object()) : std::string();
}

// Brings the invoice's postings to `wanted`, its total as it now counts.
Status true_up_invoice(const AppState& app, std::string_view org_id, const json::value& invoice, double wanted,
                       std::string_view memo, std::string_view change) {
  // A value that is no object counts as success with nothing posted, so a reversal of one does not
  // fail.
  if (!invoice.is_object()) return {};
  const std::string reference = invoice_reference(invoice);
  // `wanted` is the target, not the amount to post: with 100 in the journal and 120 wanted, 20 is
  // posted.
  return true_up_ledger(app, org_id,
                        {.source_type = "invoice",
                         .source_id = reference,
                         .debit = kReceivableAccount,
                         .credit = kSalesRevenueAccount,
                         .wanted = wanted,
                         .currency = record_currency_of(invoice.get_object()),
                         .memo = memo,
                         .change = change});
}

}  // namespace

void post_invoice_if_issued(const AppState& app, std::string_view org_id, const json::value& invoice) {
  if (!text_field_equals(invoice, "status", "sent") && !text_field_equals(invoice, "status", "paid")) return;
  const std::string reference = invoice_reference(invoice);
  post_invoice_entry(app, org_id, reference, number_value(member_of(invoice, "total")).value_or(0.0),
                     text_member(invoice, "customerName"), record_currency_of(invoice.as_object()));
}

void adjust_invoice_posting(const AppState& app, std::string_view org_id, const json::value& invoice) {
  // An overdue invoice is still owed; without it here, falling overdue would bring the posting to
  // 0.
  const bool issued = text_field_equals(invoice, "status", "sent") || text_field_equals(invoice, "status", "paid") ||
                      text_field_equals(invoice, "status", "overdue");
  // The cast drops a returned failure and the catch a thrown one, so neither reaches the caller.
  try {
    (void)true_up_invoice(app, org_id, invoice,
                          issued ? number_value(member_of(invoice, "total")).value_or(0.0) : 0.0, "Invoice adjusted",
                          "adjusted");
  } catch (...) {  // a side effect of the edit, which stands
  }
}

Status reverse_invoice_posting(const AppState& app, std::string_view org_id, const json::value& invoice) {
  return true_up_invoice(app, org_id, invoice, 0.0, "Invoice deleted", "reversed");
}

void post_payment_if_completed(const AppState& app, std::string_view org_id, const json::value& payment) {
  if (!text_field_equals(payment, "status", "completed")) return;
  // Posting these here as well would count the same money twice.
  if (text_field_equals(payment, "sourceType", "cashier") || text_field_equals(payment, "sourceType", "pos")) return;
  post_payment_entry(app, org_id, id_member(payment, "_id").value_or(""),
                     number_value(member_of(payment, "amount")).value_or(0.0), text_member(payment, "method"),
                     record_currency_of(payment.as_object()));
}

void mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment) {
  if (!text_field_equals(payment, "status", "completed")) return;
  const json::value* named = member_of(payment, "invoiceId");
  std::optional<std::string> key = named != nullptr ? id_value(*named) : std::nullopt;
  if (!key) return;
  Result<json::array> invoices = list_org_documents(app, kInvoices, org_id);
  if (!invoices) return;
  // Points into `invoices`, which must stay alive and unchanged until the last use below.
  const json::value* invoice = nullptr;
  for (const json::value& candidate : *invoices) {
    if (matches_invoice_key(candidate, *key)) {
      invoice = &candidate;
      break;
    }
  }
  if (invoice == nullptr) return;
  Result<json::array> payments = list_org_documents(app, kPayments, org_id);
  // All stored payments are summed, not just this one, so instalments add up: for a total of 100,
  // a payment of 60 leaves the invoice open and a further 40 settles it. The triggering payment
  // must therefore be stored before this call.
  if (!payments || !invoice_is_settled(*invoice, sum_completed_invoice_payments(*payments, *invoice))) return;
  std::optional<std::string> id = id_member(*invoice, "_id");
  if (!id) return;
  (void)update_org_document(app, kInvoices, org_id, *id, {{"status", "paid"}, {"updatedAt", now_iso_string()}});
}

}  // namespace oak
