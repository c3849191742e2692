// Paynow mobile-money records of point-of-sale sales (collection
// "plan_payments", local only, never queued for synchronisation). A record is
// all that happens: nothing leaves the machine, the poll address is a local
// placeholder and no command changes a record once written. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "store/collection_names.hpp"

namespace oak {


struct PosPaynowInput {
  std::string org_id;
  double amount = 0;
  std::optional<std::string> msisdn;
  std::optional<std::string> method;  // "ecocash" when none; an empty text is kept
};

// Why a recording is refused before anything is read: the input names another
// organisation than the owner's (compared byte for byte), or
// PAYNOW_INTEGRATION_ID is unset or blank. The variable is only tested.
std::optional<std::string> pos_paynow_refusal(std::string_view input_org_id, std::string_view owner_org_id);

// Appends a "pending" record {_id, orgId, planId null, planName, amount,
// currency "USD", msisdn, reason "POS sale", status, sourceRef, pollUrl
// "stub://paynow/poll/<_id>", createdBy, createdAt, updatedAt} and gives it.
// Fails with the store's text, writing nothing.
Result<json::object> record_pos_paynow_payment(const AppState& app, std::string_view owner_id,
                                               const PosPaynowInput& input);

// The organisation's Paynow records, newest first; an unreadable collection
// counts as empty.
json::array list_org_paynow_payments(const AppState& app, std::string_view org_id);

}  // namespace oak
