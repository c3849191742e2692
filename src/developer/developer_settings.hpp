// Each organisation's developer mode: whether it is on, the bootstrap script
// the pages run and the variables handed to it (`developer_settings`, one
// record per organisation). Until the first save a read answers the built-in
// defaults and stores nothing. Every command works on the caller's own
// organisation; an `orgId` argument never reaches another. Saves are local
// writes, not queued for synchronisation. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/session_state.hpp"
#include "json/json.hpp"

namespace oak {

// {orgId, devModeEnabled false, variables {}, bootstrapScript (the default
// script), updatedAt now}.
json::object default_developer_settings(std::string_view org_id);

// The organisation's stored record (the first that belongs to it), else the
// defaults; an unreadable collection counts as empty.
json::object get_developer_settings(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id);

// Copies every member of `settings` but `_id` and `orgId` onto the record (or
// the defaults), renews `updatedAt`, gives the record a first `_id` and stores
// it in its place. Fails with the sign-in texts, "Only the organisation owner
// or a developer can change developer settings", "Cannot update developer
// settings for another organisation", "Invalid developer settings payload"
// (checked in that order) or the store's text; a failure writes nothing.
Result<json::object> update_developer_settings(const AppState& app, const SessionState& session,
                                               std::optional<std::string_view> org_id, const json::value& settings);

}  // namespace oak
