/*
 * Writes and lists point-of-sale payment records in the plan payments collection. Recording does
 * not repeat the checks of pos_paynow_refusal, so a caller must ask for a refusal first. Listing
 * filters by organisation and sorts a loaded copy, leaving the store as it was.
 */
#include "payments/paynow_payments.hpp"

#include <cstdlib>

#include "store/collection_store.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"

namespace oak {
namespace {

bool paynow_configured() {
  const char* value = std::getenv("PAYNOW_INTEGRATION_ID");
  // A value that is not valid UTF-8 counts as unset.
  if (value == nullptr || !is_valid_utf8(value)) return false;
  return !trim_unicode_whitespace(value).empty();
}

}  // namespace

std::optional<std::string> pos_paynow_refusal(std::string_view input_org_id, std::string_view owner_org_id) {
  // Checked before the configuration, so a foreign organisation gets this text whether or not the
  // variable is set.
  if (input_org_id != owner_org_id) return "Cannot initiate payment for another organization";
  if (!paynow_configured()) return "PayNow is not configured for desktop (optional \u2014 use cash/card).";
  return std::nullopt;
}

Result<json::object> record_pos_paynow_payment(const AppState& app, std::string_view owner_id,
                                               const PosPaynowInput& input) {
  // Only an absent method gets the default; an empty one gives the plan name "POS payment ()".
  const std::string method = input.method.value_or("ecocash");
  json::object record;
  OAK_TRY(modify_collection(app.db_dir(), kPlanPayments, [&](json::array& payments) -> Result<WriteBack> {
    const std::string id = new_random_id();
    // Read once, so both timestamps of a new record are equal.
    const std::string now = now_iso_string();
    record = json::object();
    record["_id"] = id;
    record["orgId"] = input.org_id;
    record["planId"] = nullptr;
    record["planName"] = "POS payment (" + method + ")";
    record["amount"] = input.amount;
    record["currency"] = "USD";
    record["msisdn"] = input.msisdn ? json::value(*input.msisdn) : json::value(nullptr);
    record["reason"] = "POS sale";
    record["status"] = "pending";
    record["sourceRef"] = new_random_id();
    record["pollUrl"] = "stub://paynow/poll/" + id;
    record["createdBy"] = owner_id;
    record["createdAt"] = now;
    record["updatedAt"] = now;
    // Appends a copy, because the record itself is still returned after the collection is written.
    payments.emplace_back(record);
    return WriteBack::yes;
  }));
  return record;
}

json::array list_org_paynow_payments(const AppState& app, std::string_view org_id) {
  auto payments = load_collection(app.db_dir(), kPlanPayments);
  json::array kept;
  // A failed load is dropped here, so callers cannot tell it from an organisation without
  // payments.
  if (payments) {
    for (auto& payment : *payments) {
      if (belongs_to_org(payment, org_id)) kept.emplace_back(std::move(payment));
    }
  }
  sort_by_created_at_desc(kept);
  return kept;
}

}  // namespace oak
