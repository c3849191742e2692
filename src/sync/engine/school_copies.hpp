// A record's copies as a run compares and moves them: the key an id is
// compared by, a copy stamped for upload, a remote copy as the school keeps
// it, the school's records deleted on some device, and a copy the local store
// cannot hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

// The key an id is compared by: its compact JSON text, so "7", 7 and 7.0 differ.
std::string id_key(const json::value& id);

// `lastSyncedAt` now, then `syncStatus` "synced" (a present key keeps its
// place), then the print unless an older release wrote it (release_prints.hpp).
json::value stamped_for_upload(json::value document);

// A remote copy as the school keeps it: its ids read as incoming ids
// (incoming_ids.hpp), the school's own documents only, a `companyId` naming
// another school dropped.
std::optional<json::value> school_copy(std::string_view collection, const CycleParams& params, json::object document);

// The school's copies of `collection` that `filter` finds, each as
// school_copy keeps it, by id key, read through one cursor: a look-up by id
// per document makes some servers (FerretDB on SQLite) scan the collection
// each time, which grows with the square of the documents. Fails with the
// read's text.
Result<std::unordered_map<std::string, json::value>> school_copies_found(RemoteCollection& remote,
                                                                         const CycleParams& params,
                                                                         std::string_view collection,
                                                                         const bson_t* filter);

// Removes from `documents` the school's records of `collection` whose delete
// a device made; gives whether any was there.
bool erase_deleted(json::array& documents, const CycleParams& params, std::string_view collection,
                   const DeletedIds& deleted);

// Why the store cannot hold a remote copy as a member of a collection file,
// if it cannot: such a copy is passed over, never stored.
std::optional<std::string> unstorable(const json::value& document);

}  // namespace oak
