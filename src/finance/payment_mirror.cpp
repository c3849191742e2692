#include "finance/payment_mirror.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "finance/cashier_transactions.hpp"
#include "finance/finance_collections.hpp"
#include "finance/finance_values.hpp"
#include "finance/internal/mirror_writes.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The payment method a mirrored payment records for a source's method text.
std::string_view mirrored_method(const json::value& source) {
  std::optional<std::string_view> method = text_member(source, "paymentMethod");
  if (method == "card" || method == "credit_card") return "credit_card";
  if (method == "check" || method == "bank_transfer") return "bank_transfer";
  return "cash";
}

std::optional<std::string_view> cashier_default_note(std::string_view type) {
  if (type == "sale") return "Cashier sale";
  if (type == "refund") return "Cashier refund";
  if (type == "deposit") return "Cashier deposit";
  if (type == "withdrawal") return "Cashier withdrawal";
  return std::nullopt;
}

bool is_money_out(std::string_view type) { return type == "refund" || type == "withdrawal"; }

void copy_text(json::object& mirror, std::string_view to, const json::value& source, std::string_view from) {
  if (std::optional<std::string_view> text = text_member(source, from)) mirror[to] = *text;
}

// The value of the first of `keys` the source holds, whatever it is.
const json::value* first_present(const json::value& source, std::string_view first, std::string_view second) {
  if (const json::value* value = member_of(source, first)) return value;
  return member_of(source, second);
}

// The fields every mirrored payment opens with.
json::object mirror_head(double amount, std::string_view method, std::string_view source_type, const std::string& id) {
  json::object mirror;
  mirror["amount"] = amount;
  mirror["method"] = method;
  mirror["status"] = "completed";
  mirror["sourceType"] = source_type;
  mirror["sourceRef"] = std::string(source_type) + ":" + id;
  mirror["sourceId"] = id;
  return mirror;
}

// One write of "payments" adding the mirrors not present yet.
Status write_new_mirrors(const AppState& app, std::string_view org_id, std::vector<json::object> mirrors) {
  if (mirrors.empty()) return {};
  const auto db_dir = app.db_dir();
  std::vector<json::object> added;
  return modify_collection(
      db_dir, kFinancePayments,
      [&](json::array& payments) -> Result<WriteBack> {
        added = append_new_mirrors(payments, org_id, std::move(mirrors));
        return added.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::object& payment : added) enqueue_upsert_change(db_dir, org_id, kFinancePayments, payment);
      }});
}

// Mirrors of `sources` built by `mirror_of`; a source that fails is reported
// under `what` and left out.
template <class MirrorOf>
void collect_mirrors(const json::array& sources, MirrorOf mirror_of, std::string_view what,
                     std::vector<json::object>& mirrors) {
  for (const json::value& source : sources) {
    Result<std::optional<json::object>> mirror = mirror_of(source);
    if (!mirror) {
      report_side_effect_failure("finance", what, mirror.error());
    } else if (*mirror) {
      mirrors.push_back(std::move(**mirror));
    }
  }
}

}  // namespace

Result<bool> payment_source_ref_exists(const AppState& app, std::string_view org_id, std::string_view source_ref) {
  OAK_ASSIGN_OR_RETURN(const json::array payments, list_org_documents(app, kFinancePayments, org_id));
  for (const json::value& payment : payments) {
    if (text_equals(payment, "sourceRef", source_ref)) return true;
  }
  return false;
}

Result<std::optional<json::object>> cashier_payment_mirror(const json::value& transaction) {
  std::optional<std::string_view> type = text_member(transaction, "type");
  std::optional<std::string_view> default_note = type ? cashier_default_note(*type) : std::nullopt;
  if (!default_note) return std::optional<json::object>();
  std::optional<std::string> id = document_id(transaction);
  if (!id) return fail("Cashier transaction id missing");
  std::optional<double> amount = number_or_numeric_text(member_of(transaction, "amount"));
  if (!amount || *amount == 0 || std::isnan(*amount)) return std::optional<json::object>();

  const double magnitude = std::fabs(*amount);
  json::object mirror =
      mirror_head(is_money_out(*type) ? -magnitude : magnitude, mirrored_method(transaction), "cashier", *id);
  copy_text(mirror, "transactionId", transaction, "reference");
  copy_text(mirror, "reference", transaction, "reference");
  std::optional<std::string_view> description = text_member(transaction, "description");
  mirror["notes"] = description ? *description : *default_note;
  const json::value* school = member_of(transaction, "isSchoolPayment");
  if (school != nullptr && school->is_bool() && school->get_bool()) {
    mirror["isSchoolPayment"] = true;
    copy_text(mirror, "studentName", transaction, "studentName");
    copy_text(mirror, "paymentType", transaction, "paymentType");
  }
  copy_text(mirror, "receivedBy", transaction, "cashierName");
  if (const json::value* created = member_of(transaction, "createdAt")) mirror["createdAt"] = *created;
  return std::optional<json::object>(std::move(mirror));
}

Result<std::optional<json::object>> pos_payment_mirror(const json::value& order) {
  if (!text_equals(order, "status", "completed")) return std::optional<json::object>();
  std::optional<std::string> id = document_id(order);
  if (!id) return fail("POS order id missing");
  std::optional<double> total = number_or_numeric_text(member_of(order, "total"));
  if (!total || !(*total > 0)) return std::optional<json::object>();

  json::object mirror = mirror_head(*total, mirrored_method(order), "pos", *id);
  copy_text(mirror, "transactionId", order, "orderId");
  copy_text(mirror, "reference", order, "paymentReference");
  mirror["notes"] = "POS sale";
  const json::value* received_by = first_present(order, "completedByName", "createdByName");
  if (received_by != nullptr && received_by->is_string()) mirror["receivedBy"] = *received_by;
  if (const json::value* created = first_present(order, "completedAt", "createdAt")) mirror["createdAt"] = *created;
  return std::optional<json::object>(std::move(mirror));
}

Status sync_cashier_payments(const AppState& app, std::string_view org_id, const json::value& transaction) {
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> mirror, cashier_payment_mirror(transaction));
  if (!mirror) return {};
  std::vector<json::object> mirrors;
  mirrors.push_back(std::move(*mirror));
  return write_new_mirrors(app, org_id, std::move(mirrors));
}

Status sync_pos_payments(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array orders, list_org_documents(app, kPosOrders, org_id));
  std::vector<json::object> mirrors;
  collect_mirrors(orders, &pos_payment_mirror, "POS payment sync failed", mirrors);
  Result<json::array> transactions = load_org_cashier_transactions(app, org_id);
  if (transactions) collect_mirrors(*transactions, &cashier_payment_mirror, "cashier payment sync failed", mirrors);
  OAK_TRY(write_new_mirrors(app, org_id, std::move(mirrors)));
  if (!transactions) return fail(std::move(transactions).error());
  return {};
}

}  // namespace oak
