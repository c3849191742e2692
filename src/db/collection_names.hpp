// Where each collection lives: the store folder, the fixed table of known
// collection names and their file names, and the collection label that names
// a file in messages and binds its encryption to it. Thread-safe: constant
// data and pure functions.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace oak {

// The database name every collection label starts with (also the store
// folder's name).
inline constexpr std::string_view kDatabaseName = "starlingoak";

// data_root / "db" / "starlingoak".
std::filesystem::path db_dir_path(const std::filesystem::path& data_root);

// The 66 known collections, in their fixed order (the order of listings).
std::span<const std::string_view> known_collection_names();

// The file name of `collection`: the table's name for a known collection
// (exact, case-sensitive match), else "<collection>.collection.json".
std::string local_collection_file_name(std::string_view collection);

// "starlingoak:<file name>".
std::string collection_label(std::string_view file_name);

}  // namespace oak
