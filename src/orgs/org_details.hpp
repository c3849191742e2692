// The owner's edit of their organisation's descriptive details and settings
// objects; used by the owner's panel and the receipt design. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// Copies name, email, address, taxId, logoUrl, phone, website, orgSettings,
// notificationSettings, themeSettings and receiptDesignSettings from `patch`
// (values as they are; the three settings sections only when objects) and gives the envelope with the updated record. Fails
// with the owner check's text, "Cannot update another organisation",
// "Organization not found" or the store's text; never answers success false.
Result<json::value> update_org_details(const AppState& app, const SessionState& session, std::string_view org_id,
                                       const json::value& patch);

}  // namespace oak
