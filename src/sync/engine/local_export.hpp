// The local store export and import, for the caller's school
// only: the synchronised collections and
// `database_settings`, each member the school's documents. Thread-safe: the
// import changes each collection through one modify_collection.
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

// {"imported": n}. "Invalid import payload" and "Invalid array for <name>"
// change nothing; other collections and other schools' documents are passed
// over, uncounted.
Result<json::object> import_local_database(const std::filesystem::path& db_dir, std::string_view org_id,
                                           const json::value& payload);

// The import key of a document: `_id` when present (null included), else `id`.
std::optional<json::value> import_key(const json::value& document);

}  // namespace oak
