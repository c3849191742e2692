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
#include "record_life/record_life.hpp"

namespace oak {

// The record kind, bound by the command rows: the payload without `_id` and
// `requestId`, then `orgId`, `createdAt` and `_id`; a patch copies every key
// but `_id`, `orgId` and `createdAt` and adds `completedAt` when it marks the
// request "completed" (any letter case) without one. Texts: "Invalid user
// request payload"; "User request not found" (before the patch is judged);
// "Invalid user request patch"; the store's text.
extern const RecordKind kUserRequestKind;

// The lists. Fail with the store's text when the collection cannot be read.
Result<json::array> get_user_requests_by_org(const AppState& app, const Caller& caller, std::string_view org_id);
Result<json::array> get_user_requests_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                                std::string_view status);
Result<json::array> get_user_requests_by_user(const AppState& app, const Caller& caller, std::string_view user_id);
// The newest `limit` (300 when none).
Result<json::array> get_user_requests_for_current_org(const AppState& app, const Caller& caller,
                                                      std::optional<std::uint64_t> limit);

}  // namespace oak
