// Whole-file reads and atomic replacement of the plain files in the secrets
// folder (the local accounts and the session). Thread-safe; a reader never
// sees a half-written file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace oak {

// The file's text; none when nothing exists at `path`. Fails with the
// system's error text.
Result<std::optional<std::string>> read_secret_file(const std::filesystem::path& path);

// Replaces the file with `text` through a temporary file (mode 0600) renamed
// over it; on failure the old file stays. Fails with the system's error text.
Status write_secret_file(const std::filesystem::path& path, const std::string& text);

// Removes the file when it exists. Fails with the system's error text.
Status remove_secret_file(const std::filesystem::path& path);

}  // namespace oak
