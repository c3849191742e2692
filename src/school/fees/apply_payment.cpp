#include "school/fees/apply_payment.hpp"

#include <algorithm>

#include "db/collection_store.hpp"
#include "lists/orderings.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "json/json_members.hpp"
#include "store_util/school_changes.hpp"
#include "core/ids.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

bool is_candidate(const json::value& document, const PaymentToInvoices& payment) {
  const json::object* invoice = document.if_object();
  if (invoice == nullptr || !belongs_to_org(document, payment.org_id)) return false;
  const json::value* student = invoice->if_contains("studentId");
  if (student == nullptr || !student->is_string() || student->get_string() != payment.student_id) return false;
  const json::value* status = invoice->if_contains("status");
  if (status == nullptr || !status->is_string() || !is_open_invoice_status(status->get_string())) return false;
  if (payment.term_id) {
    const json::value* term = invoice->if_contains("termId");
    if (term != nullptr && term->is_string() && term->get_string() != *payment.term_id) return false;
  }
  return true;
}

void record_payment_id(json::object& invoice, std::string_view payment_id) {
  json::value& ids = invoice["paymentIds"];
  if (!ids.is_array()) ids = json::array();
  ids.get_array().emplace_back(payment_id);
  invoice["lastPaymentId"] = payment_id;
}

}  // namespace

json::object payment_application_json(const PaymentApplication& application) {
  json::object out;
  out["applied"] = application.applied;
  if (application.unapplied) out["unapplied"] = *application.unapplied;
  json::array ids;
  ids.reserve(application.invoice_ids.size());
  for (const auto& id : application.invoice_ids) ids.emplace_back(id);
  out["invoiceIds"] = std::move(ids);
  return out;
}

PaymentApplication apply_payment_in_memory(json::array& invoices, const PaymentToInvoices& payment,
                                           std::string_view now, std::vector<std::size_t>& changed) {
  PaymentApplication result;
  double remaining = payment.amount > 0 ? payment.amount : 0;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    if (is_candidate(invoices[i], payment)) candidates.push_back(i);
  }
  sort_by_due_date_missing_last_asc(candidates, invoices);
  const std::string today(now.substr(0, 10));
  for (std::size_t position : candidates) {
    if (remaining <= kFeeTolerance) break;
    json::object& invoice = invoices[position].get_object();
    const double amount = money_member(invoice, "amount");
    const double paid = money_member(invoice, "paidAmount");
    const double outstanding = amount - paid;
    if (outstanding <= kFeeTolerance) continue;
    const double take = std::min(remaining, outstanding);
    invoice["paidAmount"] = paid + take;
    const std::optional<std::string> due(text_member(invoice, "dueDate"));
    invoice["status"] = fee_invoice_status_on(amount, paid + take, due, today);
    invoice["updatedAt"] = now;
    if (payment.payment_id) record_payment_id(invoice, *payment.payment_id);
    if (auto id = document_id(invoice)) result.invoice_ids.push_back(std::move(*id));
    changed.push_back(position);
    remaining -= take;
    result.applied += take;
  }
  result.unapplied = remaining > 0 ? remaining : 0;
  return result;
}

Result<PaymentApplication> apply_payment_to_invoices(const AppState& app, const PaymentToInvoices& payment) {
  if (!(payment.amount > 0)) return PaymentApplication{};
  PaymentApplication result;
  std::vector<json::object> changed_invoices;
  OAK_TRY(modify_collection(app.db_dir(), kSchoolFeeInvoices, [&](json::array& invoices) -> Result<WriteBack> {
    std::vector<std::size_t> changed;
    result = apply_payment_in_memory(invoices, payment, now_iso_string(), changed);
    changed_invoices.clear();
    for (std::size_t position : changed) changed_invoices.push_back(invoices[position].get_object());
    return changed.empty() ? WriteBack::no : WriteBack::yes;
  }, {.after_write = [&] {
    for (const auto& invoice : changed_invoices) queue_upsert(app, payment.org_id, kSchoolFeeInvoices, invoice);
  }}));
  return result;
}

}  // namespace oak
