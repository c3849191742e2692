/*
 * Marks an invoice as paid once its completed payments cover it, then lets the ledger follow. The
 * path runs from the payment to the invoice it names, to the sum of that invoice's payments, to
 * the update and its posting. A step that finds nothing to do returns success; a failed read,
 * update or posting returns its error.
 */
#include "finance/records/settlement.hpp"

#include <optional>
#include <string>

#include "accounting/ledger_true_up.hpp"
#include "core/clock.hpp"
#include "finance/finance_org.hpp"
#include "finance/finance_values.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {

Status mark_invoice_paid(const AppState& app, std::string_view org_id, const json::value& payment) {
  if (!text_field_equals(payment, "status", "completed")) return {};
  const json::value* named = member_of(payment, "invoiceId");
  std::optional<std::string> key = named != nullptr ? id_value(*named) : std::nullopt;
  if (!key) return {};
  OAK_ASSIGN_OR_RETURN(const json::array invoices, list_org_documents(app, kInvoices, org_id));
  const json::value* invoice = nullptr;
  for (const json::value& candidate : invoices) {
    if (matches_invoice_key(candidate, *key)) {
      invoice = &candidate;
      break;
    }
  }
  if (invoice == nullptr) return {};
  // The sum comes from the stored payments and does not add `payment` itself, so the payment must
  // be written before this call.
  OAK_ASSIGN_OR_RETURN(const json::array payments, list_org_documents(app, kPayments, org_id));
  if (!invoice_is_settled(*invoice, sum_completed_invoice_payments(payments, *invoice))) return {};
  std::optional<std::string> id = id_member(*invoice, "_id");
  if (!id) return {};
  // The posting gets the document the update returns, because the copy read above still has the
  // old status.
  OAK_ASSIGN_OR_RETURN(json::object settled,
                       update_org_document(app, kInvoices, org_id, *id, {{"status", "paid"}, {"updatedAt", now_iso_string()}}));
  // A draft paid in full is issued by its payments: the ledger follows it.
  return follow_record_posting(app, org_id, kInvoicePostings, json::value(std::move(settled)));
}

}  // namespace oak
