// User requests (`user_requests`): free-form records members of an
// organisation file and follow up. The system stamps `orgId` and `createdAt`
// at creation and `completedAt` when an update marks one "completed"; every
// list is newest `createdAt` first. Every operation works within the caller's
// organisation; an `orgId` argument never reaches another. Changes are queued
// for synchronisation. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Fails with "Invalid user request payload" or the store's text.
Result<json::object> create_user_request(const AppState& app, const Caller& caller, const json::value& data);
// Null for a request that is missing, of another organisation or unreadable.
std::optional<json::object> get_user_request(const AppState& app, const Caller& caller, std::string_view request_id);
// Fails with "User request not found", "Invalid user request patch" (checked
// in that order) or the store's text.
Result<json::object> update_user_request(const AppState& app, const Caller& caller, std::string_view request_id,
                                         const json::value& patch);
// Fails with "User request not found" or the store's text.
Result<bool> delete_user_request(const AppState& app, const Caller& caller, std::string_view request_id);

// The lists; an unreadable collection is an empty list.
json::array get_user_requests_by_org(const AppState& app, const Caller& caller, std::string_view org_id);
json::array get_user_requests_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                        std::string_view status);
json::array get_user_requests_by_user(const AppState& app, const Caller& caller, std::string_view user_id);
// The newest `limit` (300 when none).
json::array get_user_requests_for_current_org(const AppState& app, const Caller& caller,
                                              std::optional<std::uint64_t> limit);

}  // namespace oak
