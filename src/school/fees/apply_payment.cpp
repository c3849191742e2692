#include "school/fees/apply_payment.hpp"

#include <algorithm>

#include "store/collection_store.hpp"
#include "lists/orderings.hpp"
#include "school/fees/fee_invoice_status.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "json/json_members.hpp"
#include "org_documents/school_changes.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

bool is_candidate(const json::value& document, const PaymentToInvoices& payment,
                  bool (*status_qualifies)(std::string_view)) {
  const json::object* invoice = document.if_object();
  if (invoice == nullptr || !belongs_to_org(document, payment.org_id)) return false;
  if (text_member(*invoice, "studentId") != payment.student_id) return false;
  const std::optional<std::string_view> status = text_member(*invoice, "status");
  return status && status_qualifies(*status);
}

// The candidates in the order money goes in: the term's invoices first (by the
// rule the account counts them, fee_balance.hpp), then the others, each part
// by due date, undated last.
void order_candidates(std::vector<std::size_t>& candidates, const json::array& invoices,
                      const std::optional<AcademicTerm>& term) {
  sort_by_due_date_missing_last_asc(candidates, invoices);
  if (!term) return;
  const TermInvoiceTest test(*term);
  std::stable_partition(candidates.begin(), candidates.end(), [&](std::size_t position) {
    return invoice_in_term(test, ValueMembers(invoices[position].get_object()));
  });
}

void record_payment_id(json::object& invoice, std::string_view payment_id) {
  json::value& ids = invoice["paymentIds"];
  if (!ids.is_array()) ids = json::array();
  ids.get_array().emplace_back(payment_id);
  invoice["lastPaymentId"] = payment_id;
}

bool holds_paid_money(std::string_view status) { return status == "partial" || status == "paid"; }

// Which way money moves: paid into the invoices, or taken back off them.
enum class MoneyMove { pay_in, take_back };

// The walk both ways: money goes into the open invoices earliest due date
// first, and comes back off the invoices holding money in the reverse order.
PaymentApplication move_money(json::array& invoices, const PaymentToInvoices& payment, std::string_view now,
                              std::vector<std::size_t>& changed, MoneyMove move) {
  const bool pay_in = move == MoneyMove::pay_in;
  PaymentApplication result;
  double remaining = payment.amount > 0 ? payment.amount : 0;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    if (is_candidate(invoices[i], payment, pay_in ? &is_open_invoice_status : &holds_paid_money)) {
      candidates.push_back(i);
    }
  }
  order_candidates(candidates, invoices, payment.term);
  if (!pay_in) std::reverse(candidates.begin(), candidates.end());
  const std::string today(now.substr(0, 10));
  for (std::size_t position : candidates) {
    if (remaining <= kFeeTolerance) break;
    json::object& invoice = invoices[position].get_object();
    const double amount = money_member(invoice, "amount");
    const double paid = money_member(invoice, "paidAmount");
    const double room = pay_in ? amount - paid : paid;  // what the invoice can take, or give back
    if (room <= kFeeTolerance) continue;
    const double take = std::min(remaining, room);
    const double now_paid = pay_in ? paid + take : paid - take;
    const double settled = settled_amount_of(invoice);
    invoice["paidAmount"] = now_paid;
    // The part of the paid amount the till put in, apart from what was recorded by hand.
    invoice["settledAmount"] = pay_in ? settled + take : std::max(settled - take, 0.0);
    const std::optional<std::string> due(text_member(invoice, "dueDate"));
    invoice["status"] = fee_invoice_status_on(amount, now_paid, due, today);
    invoice["updatedAt"] = now;
    if (pay_in && payment.payment_id) record_payment_id(invoice, *payment.payment_id);
    if (auto id = id_member(invoice, "_id")) result.invoice_ids.push_back(std::move(*id));
    changed.push_back(position);
    remaining -= take;
    result.applied += take;
  }
  result.unapplied = remaining > 0 ? remaining : 0;
  return result;
}

// One read-modify-write of the invoices moving the money, queueing each
// changed invoice after the write.
Result<PaymentApplication> walk_invoices(const AppState& app, const PaymentToInvoices& payment, MoneyMove move) {
  if (!(payment.amount > 0)) return PaymentApplication{};
  PaymentApplication result;
  std::vector<json::object> changed_invoices;
  OAK_TRY(modify_collection(app.db_dir(), kSchoolFeeInvoices, [&](json::array& invoices) -> Result<WriteBack> {
    std::vector<std::size_t> changed;
    result = move_money(invoices, payment, now_iso_string(), changed, move);
    changed_invoices.clear();
    for (std::size_t position : changed) changed_invoices.push_back(invoices[position].get_object());
    return changed.empty() ? WriteBack::no : WriteBack::yes;
  }, {.after_write = [&] {
    for (const auto& invoice : changed_invoices) queue_upsert(app, payment.org_id, kSchoolFeeInvoices, invoice);
  }}));
  return result;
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
  return move_money(invoices, payment, now, changed, MoneyMove::pay_in);
}

Result<PaymentApplication> apply_payment_to_invoices(const AppState& app, const PaymentToInvoices& payment) {
  return walk_invoices(app, payment, MoneyMove::pay_in);
}

Result<PaymentApplication> return_payment_from_invoices(const AppState& app, const PaymentToInvoices& refund) {
  return walk_invoices(app, refund, MoneyMove::take_back);
}

}  // namespace oak
