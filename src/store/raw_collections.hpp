// The raw collection commands' bodies: a whole collection read or replaced by
// name, and a description of each known collection's file, below the level of
// the record modules (no organisation filter, nothing stamped). Thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// A name a page may give: not empty, no "/", "\" or ":", no control
// character, not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9 in any
// case, with or without an extension), so its file lies directly in the
// store folder. Fails with a text naming the refused name.
Status check_collection_name(std::string_view name);

// read_collection: every document as loaded; a missing file is [].
Result<json::array> read_named_collection(const AppState& app, std::string_view collection);

// The raw commands as the organisation owner uses them: only the documents
// of `org_id` are read, and a write replaces only those, keeping every other
// organisation's documents in place. In `orgs` an organisation's document is
// the one whose `_id` is `org_id`; elsewhere belongs_to_org decides.
Result<json::array> read_org_collection(const AppState& app, std::string_view collection, std::string_view org_id);
// Each document must be an object of the organisation; one that names no
// organisation is given `orgId` = org_id. Fails with "Invalid document",
// "Cannot write documents of another organization" or, for a users document
// naming another school's account (store/users_document_rule.hpp), "Cannot
// write a users document for <account id>: the account belongs to another
// organization", and writes nothing.
Status replace_org_collection(const AppState& app, std::string_view collection, std::string_view org_id,
                              const json::array& documents);

struct CollectionFileInfo {
  std::string collection;
  std::string file_name;
  std::string file_path;
  bool exists = false;
  bool encrypted = false;
  std::uint64_t doc_count = 0;
};

// One file's description; every problem with the file shows as encrypted
// false and doc_count 0.
CollectionFileInfo collection_file_info(const std::filesystem::path& db_dir, std::string_view collection);
json::object to_json(const CollectionFileInfo& info);

// list_db_collections: one entry per known collection, in table order.
json::array describe_local_collections(const AppState& app);

}  // namespace oak
