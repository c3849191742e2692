// Reading and saving an organisation's receipt design on its record in
// "orgs". Thread-safe; the save is one read-modify-write of the record.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// The design of organisation `org_id`, or null when it has no record (the
// pages then show the default design). Fails with the store's text when the
// organisations cannot be read.
Result<json::value> read_receipt_design(const AppState& app, std::string_view org_id);

// Stores the normalised flags of `settings` as `receiptDesignSettings` (no
// other key changes, `updatedAt` included) and gives the design as stored.
// Fails with "Organization not found" or the store's text, writing nothing.
Result<json::object> save_receipt_design(const AppState& app, std::string_view org_id, const json::value& settings);

}  // namespace oak
