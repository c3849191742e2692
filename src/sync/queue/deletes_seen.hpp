// The deletes of a school this device has seen: each run notes the school's
// deletion records it read (and those it sent), so a restore or an import
// made later knows which deletes of the records it brings back the device
// already held, whatever their time. Kept in the local collection
// "sync_deletes_seen", one document per school; never synchronised.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kSyncDeletesSeen = "sync_deletes_seen";

// By "<collection>/<document id>": what tells the delete apart from another
// delete of the same record, {deletedAt, deletedAtMs} as its deletion
// record says.
using DeletesSeen = std::unordered_map<std::string, json::object>;

std::string delete_seen_key(std::string_view collection, std::string_view document_id);

// Replaces the school's deletes seen with `seen` (the school's deletes as a
// run read them); writes nothing when they are the same. Fails with the
// store's text.
Status note_deletes_seen(const std::filesystem::path& db_dir, std::string_view org_id, const DeletesSeen& seen);

// The school's deletes seen; none where nothing was noted or the file does
// not read.
DeletesSeen deletes_seen(const std::filesystem::path& db_dir, std::string_view org_id);

}  // namespace oak
