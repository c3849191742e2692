#include "finance/service/settlement.hpp"

#include <optional>
#include <string>

#include "accounting/ops_postings.hpp"
#include "core/ids.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {

void post_invoice_if_issued(const AppState& app, std::string_view org_id, const json::value& invoice) {
  if (!text_field_equals(invoice, "status", "sent") && !text_field_equals(invoice, "status", "paid")) return;
  std::string reference;
  if (std::optional<std::string_view> number = text_member(invoice, "invoiceId")) {
    reference = *number;
  } else {
    reference = document_id(invoice).value_or("");
  }
  post_invoice_entry(app, org_id, reference, number_value(member_of(invoice, "total")).value_or(0.0),
                     text_member(invoice, "customerName"));
}

void post_payment_if_completed(const AppState& app, std::string_view org_id, const json::value& payment) {
  if (!text_field_equals(payment, "status", "completed")) return;
  if (text_field_equals(payment, "sourceType", "cashier") || text_field_equals(payment, "sourceType", "pos")) return;
  post_payment_entry(app, org_id, document_id(payment).value_or(""),
                     number_value(member_of(payment, "amount")).value_or(0.0), text_member(payment, "method"));
}

void mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment) {
  if (!text_field_equals(payment, "status", "completed")) return;
  const json::value* named = member_of(payment, "invoiceId");
  std::optional<std::string> key = named != nullptr ? read_id_text(*named) : std::nullopt;
  if (!key) return;
  Result<json::array> invoices = list_org_documents(app, kInvoices, org_id);
  if (!invoices) return;
  const json::value* invoice = nullptr;
  for (const json::value& candidate : *invoices) {
    if (matches_invoice_key(candidate, *key)) {
      invoice = &candidate;
      break;
    }
  }
  if (invoice == nullptr) return;
  Result<json::array> payments = list_org_documents(app, kPayments, org_id);
  if (!payments || !invoice_is_settled(*invoice, sum_completed_invoice_payments(*payments, *invoice))) return;
  std::optional<std::string> id = document_id(*invoice);
  if (!id) return;
  (void)update_org_document(app, kInvoices, org_id, *id, {{"status", "paid"}, {"updatedAt", now_iso_string()}});
}

}  // namespace oak
