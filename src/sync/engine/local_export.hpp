// The local store export and import, for the caller's school only: the
// synchronised collections and `database_settings`, each member the school's
// documents. Thread-safe: the import changes each collection through one
// modify_collection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// Fails with the store's text (naming the file) when a collection file exists
// but cannot be read or decoded.
Result<json::object> export_local_database(const std::filesystem::path& db_dir, std::string_view org_id);

// {imported, added, replaced, skipped, refused}: every record of the payload
// is added (new), replaced (the school's record with its id, changed),
// skipped (the same record as the one there, or a copy in an earlier
// release's form, arrival_follow_ups.hpp, of one the synchronisation rule
// finds newer here) or refused, and `imported` is
// the added and replaced together. Refused, each named in the school's
// synchronisation log: a record of a collection the import does not take,
// one without `_id` or `id`, one of no school or another school, a users
// document naming another school's account (store/users_document_rule.hpp), every record
// whose id the file holds twice, and one whose id another school's record,
// or one of the whole device, holds here. Ids are read as incoming ids
// (incoming_ids.hpp), a `companyId` naming another school is dropped, and a
// settings document keeps this device's `deviceId`. "Invalid import payload"
// and "Invalid array for <name>" change nothing, nor does a collection the
// store cannot read before the first write (its text). Each collection commits on
// its own: one the store refuses fails the import with a text naming the
// collections stored before it and those whose change was not stored (it
// and the rest the file would change), beginning with kImportStopped.
inline constexpr std::string_view kImportStopped = "The import stopped: ";
Result<json::object> import_local_database(const std::filesystem::path& db_dir, std::string_view org_id,
                                           const json::value& payload);

// The import key of a document: `_id` when present (null included), else `id`.
std::optional<json::value> import_key(const json::value& document);

}  // namespace oak
