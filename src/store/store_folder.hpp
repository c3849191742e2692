// The store folder on disk: created at mode 0700 (with its parent `db`), as
// the collections hold every school's data; the temporary files of collection
// writes ("<file stem>.tmp.<pid>.<16 hex digits>" beside the file); and the
// removal of temporary files left by writers that were killed before their
// rename. Thread-safe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// Creates the store folder and its parent when missing, each at mode 0700.
// Fails with the system's error text, or with "the store folder <path> is
// gone" when this process found or made it before (it moved away).
Status ensure_store_folder(const std::filesystem::path& db_dir);

// Sets both folders to mode 0700 (for folders made before that rule).
void restrict_store_folder(const std::filesystem::path& db_dir);

// A fresh temporary path for a write of `file_name` in `db_dir`.
std::filesystem::path temporary_path_for(const std::filesystem::path& db_dir, std::string_view file_name);

// The collection file a temporary file name (as temporary_path_for gives it)
// belongs to; empty for any other name.
std::string target_of_temporary(std::string_view temporary_name);

// Removes the temporary files of `file_name`. Only for a caller that holds
// the collection's lock: every writer of the collection holds it while its
// temporary file exists, so whatever is left is a dead writer's.
void remove_temporary_files_of(const std::filesystem::path& db_dir, std::string_view file_name);

// At start-up: finishes a commit a killed writer left half-way, then removes
// the temporary files of every collection whose lock no running writer holds
// (a collection being written keeps its files). Removes none while a commit
// record stays unfinished.
void remove_leftover_temporary_files(const std::filesystem::path& db_dir);

}  // namespace oak
