// The collection files: one encrypted file per collection under the store
// folder (data root / "db" / "starlingoak"). These functions are the only way
// any area reads or changes a collection. Thread-safe and safe against a
// second process on the same data folder.
//
// To be implemented by the store area; the declarations are the contract the
// other areas build on.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// All documents of `collection`; a missing file reads as an empty collection.
// Fails with the store's text ("read ...", "corrupt local database (...)",
// "decrypt failed (...): ..."); a file that cannot be read is never empty.
Result<json::array> load_collection(const std::filesystem::path& db_dir, std::string_view collection);

// Replaces every document of `collection`: the file on disk is always the old
// or the new whole content. Fails with the store's text; the old file stays.
Status store_collection(const std::filesystem::path& db_dir, std::string_view collection, const json::array& documents);

enum class WriteBack { yes, no };
using CollectionChange = std::function<Result<WriteBack>(json::array& documents)>;

// The read-modify-write primitive: holds `collection` exclusive from the read
// to the write, against the other threads and other processes. `change` edits
// the documents in place; they are written back when it gives WriteBack::yes.
// A failed read fails before `change` runs; a failure of `change` writes nothing.
// Collections changed together must be modified in the order of
// lock_order_of() to avoid deadlock; nesting a call for another collection
// inside `change` is allowed only in that order.
Status modify_collection(const std::filesystem::path& db_dir, std::string_view collection,
                         const CollectionChange& change);

}  // namespace oak
