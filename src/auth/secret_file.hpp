// Whole-file reads of the plain files in the secrets folder (the local
// accounts and the session), and their removal. Thread-safe; a reader never
// sees a half-written file. They are replaced through replace_secret_file
// (store/collection_store.hpp): with the command's other changes, in one commit.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace oak {

// The file's text; none when nothing exists at `path`. Inside a change of
// this thread, what it staged for the file. Fails with the system's error text.
Result<std::optional<std::string>> read_secret_file(const std::filesystem::path& path);

// Removes the file when it exists. Fails with the system's error text.
Status remove_secret_file(const std::filesystem::path& path);

}  // namespace oak
