// The asset register (`assets`): an organisation's school assets, stored as
// their payloads with `_id`, `orgId` and `createdAt` stamped. The commands
// check and fill no descriptive member; lists keep the stored order (the
// order of creation) and are never sorted. Every operation works within the
// caller's organisation: another school's asset is "Asset not found" (or
// null), and an `orgId` argument chooses nothing. Changes are queued for
// synchronisation. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The record kind, bound by the command rows: the payload as given (without
// its `_id`), then `orgId`, `_id` and `createdAt` when absent; a patch copies
// every key but `_id` and `orgId` and stamps nothing. Texts: "Invalid asset
// payload"; "Asset not found" (before the patch is judged); "Invalid asset
// patch"; the store's text.
extern const RecordKind kAssetKind;

// Sets `assignedToUserId` alone. Fails with "Asset not found" or the store's text.
Result<json::value> assign_asset_to_user(const AppState& app, const Caller& caller, std::string_view asset_id,
                                         std::string_view user_id);

// The lists. Each fails with the store's text when the register cannot be
// read: an unreadable file is never shown as a school without assets.
Result<json::array> list_assets_by_org(const AppState& app, const Caller& caller, std::string_view org_id);
// The first `limit` (500 when none), as their stored text.
Result<JsonTextArray> list_assets_for_current_org(const AppState& app, const Caller& caller,
                                                  std::optional<std::uint64_t> limit);
Result<json::array> list_assets_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                          std::string_view status);
// `assignedToUserId` a text, or {"$oid": text}, equal to the user id.
Result<json::array> list_assets_by_user(const AppState& app, const Caller& caller, std::string_view user_id);
// The first asset whose `tag` is exactly `tag`, or none.
Result<std::optional<json::object>> find_asset_by_tag(const AppState& app, const Caller& caller, std::string_view tag,
                                                      std::string_view org_id);

}  // namespace oak
