// The per-document rules of synchronisation and whose documents a school's
// run moves: a record is its school's by its `orgId` (else `companyId`) and
// `_id` together. Pure functions; `stamp_synced` reads the engine's clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "json/json.hpp"

namespace oak {

// `_id` when present, else `id`; none when absent or null.
std::optional<json::value> document_sync_id(const json::value& document);

// Whether the second copy is the newer: the greater edit version
// (edit_version: a rewrite of a copy's figures is no edit), then the greater
// `version` (record_version: none counts as 0), then between equal versions the greater time text
// (`updatedAt`, else `createdAt`; non-text is empty) by bytes, then the
// greater canonical_content_text by bytes; on full equality the first is.
// Where the later time and the greater version are different copies and an
// older release wrote either (release_prints.hpp), the later time wins, as
// that release decides.
bool second_is_newer(const json::value& first, const json::value& second);

// The time of a copy the rule reads: its `updatedAt` when present, else the
// time of a mark's last change, else its `createdAt`; empty when none.
std::string_view copy_time_text(const json::value& copy);

// Whether the second copy is the newer by that rule before its last
// tie-break: by its versions, or, of equal versions, by a later time. Two
// copies alike in both are neither's: the content alone never holds a
// queued copy back (the push settles them after).
bool second_is_later(const json::value& first, const json::value& second);

// The winner by second_is_newer (stamped) and whether the second won.
std::pair<json::value, bool> newer_document_wins(const json::value& first, const json::value& second);

// Whether two copies are the same record: equal as values, whatever their
// members' order, the synchronisation marks (`syncStatus`, `lastSyncedAt`,
// `syncPrint`) aside. Nothing need be written for either.
bool same_record(const json::value& first, const json::value& second);

// The compact text of a document with every object's members in key order,
// the synchronisation marks aside: the same for two copies equal as values.
std::string canonical_content_text(const json::value& document);

// Objects get `syncStatus` "synced", `lastSyncedAt` now and, unless an older
// release wrote them, their print (release_prints.hpp).
json::value stamp_synced(json::value value);

// The trimmed prefix, "_" and the collection; the bare name for an empty prefix.
std::string remote_collection_name(std::string_view prefix, std::string_view collection);

// Whether `document` of `collection` is the school's, as read_org_collection
// decides it: in `orgs` the record whose `_id` is the school; in `currencies`
// a device-wide record (one naming no organisation) too; elsewhere
// belongs_to_org.
bool school_owns(std::string_view collection, const json::value& document, std::string_view org_id);

}  // namespace oak
