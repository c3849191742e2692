/*
 * Runs the follow-ups of one stored transaction, each fed from the same stored object. A failed
 * posting returns at once, so the mirror and the audit entry are tried only after it has
 * succeeded. A failed mirror is reported and the audit entry is still tried.
 */
#include "cash_office/cashier_followups.hpp"

#include <optional>
#include <string>

#include "accounting/ops_postings.hpp"
#include "audit_log/audit_log.hpp"
#include "core/side_effect_failure.hpp"
#include "finance/payment_mirror.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// The id is joined to the resource name, so id "a1" gives "cashier_transaction:a1". A missing type
// or description gets a fixed text here, while the last four members are recorded as null when
// absent.
json::object audit_entry_of(const Caller& caller, const json::object& stored, std::string_view id) {
  return json::object{
      {"action", "cashier.create"},
      {"resource", "cashier_transaction:" + std::string(id)},
      {"actorId", caller.user_id},
      {"module", "cashier"},
      {"after", json::object{{"type", text_member(stored, "type").value_or("sale")},
                             {"amount", money_member(stored, "amount")},
                             {"description", text_member(stored, "description").value_or("Cashier transaction")},
                             {"paymentType", member_or_null(stored, "paymentType")},
                             {"accountCategory", member_or_null(stored, "accountCategory")},
                             {"studentName", member_or_null(stored, "studentName")},
                             {"isSchoolPayment", member_or_null(stored, "isSchoolPayment")}}},
  };
}

}  // namespace

// Success means only that the posting succeeded: the two later steps may have failed and been
// reported. The caller runs this inside its change_together, after the insert, because the posting
// and the audit entry name the transaction by its stored `_id`.
Status after_cashier_transaction_stored(const AppState& app, const Caller& caller, const json::object& stored) {
  const std::optional<std::string> stored_id = id_member(stored, "_id");
  const std::string id = stored_id.value_or("");
  const std::string_view org_id = caller.company_id;

  OAK_TRY(post_cashier_transaction_entry(app, org_id, id, text_member(stored, "type").value_or(""),
                                         money_member(stored, "amount"), text_member(stored, "description"),
                                         record_currency_of(stored), till_account_of(stored)));

  if (Status mirrored = sync_cashier_payments(app, org_id, stored); !mirrored) {
    report_side_effect_failure("finance", "cashier payment sync failed", mirrored.error());
  }

  // A system entry: every stored transaction is audited whatever modules the
  // cashier holds; the "audit" module guards reading the log, not writing it.
  if (auto audited = record_audit_entry(app, caller, json::value(audit_entry_of(caller, stored, id))); !audited) {
    report_side_effect_failure("audit", "cashier log failed", audited.error());
  }
  return {};
}

}  // namespace oak
