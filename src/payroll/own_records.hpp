// The record operations payroll records and leave requests share: each works
// on the caller's organisation only (another school's record is treated as a
// missing one), looks records up by their `_id` alone (never by their own
// `recordId` or `requestId` member) and queues every change for
// synchronisation while the collection is still held. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Stores `document` with `orgId` the caller's organisation and a new `_id`
// (keys already present keep their places; new ones go last, `orgId` before
// `_id`); gives it as stored. Fails with the store's text.
Result<json::object> insert_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                                       json::object document);

// The caller's record with `id`, or null when there is none, it is another
// organisation's or the collection cannot be read.
json::value find_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                            std::string_view id);

// What an update does to the merged record before it is stored.
using ReshapeRecord = json::object (*)(json::object record);

// Merges `patch` (without `_id` and `orgId`, with `updatedAt` renewed) into the
// caller's record with `id`, runs `reshape` over the result when given and
// stores it; gives the record as stored, or null when it vanished meanwhile.
// Fails with `not_found` (also for an unreadable collection), then "Invalid
// update payload" when the patch is not an object, or the store's text.
Result<json::value> update_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                                      std::string_view id, const json::value& patch, std::string_view not_found,
                                      ReshapeRecord reshape = nullptr);

// Removes the caller's record with `id`; false when it vanished between the
// check and the write. Fails with `not_found` or the store's text.
Result<bool> delete_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                               std::string_view id, std::string_view not_found);

// The first `limit` documents (all of them when there are fewer).
void keep_first(json::array& documents, std::uint64_t limit);

}  // namespace oak
