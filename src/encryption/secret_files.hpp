// Files that hold secrets (sessions, local accounts, key settings) live in the
// `secrets` folder: the folder is kept at mode 0700 and every file is written
// at mode 0600, atomically (temporary file, then rename), so no other user can
// read them and a crash never leaves half a file. Thread-safe.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace oak {

// Creates `folder` (and its parents) when missing and sets it to mode 0700.
// Fails with the system's error text.
Status ensure_secrets_folder(const std::filesystem::path& folder);

// The one writer of secret files: replaces `file` with `text`, mode 0600,
// creating its folder at 0700 first. Fails with the system's error text; the
// old file then stays; once the rename is done it succeeds. Removes the
// temporary files of the folder's killed writers first. (The store writes
// the files beside it itself, through its disk steps: collection_files.hpp.)
Status write_secret_file(const std::filesystem::path& file, std::string_view text);

// A fresh temporary path for a write of `file`, beside it (the form below):
// for a writer that renames it itself, as a commit of several files does.
std::filesystem::path secret_temporary_path(const std::filesystem::path& file);

// The file name a temporary name of that form belongs to; empty for any other.
std::string target_of_secret_temporary(std::string_view temporary_name);

// Removes the temporary files ("<name>.tmp.<pid>.<16 hex digits>") in
// `folder` whose writing process no longer runs: a writer killed before its
// rename leaves one, and it holds a whole copy of a secret file. Start-up
// calls it; a running writer's file is left alone.
void remove_dead_writers_temporary_files(const std::filesystem::path& folder);
// True when `folder` holds such a file.
bool has_dead_writers_temporary_files(const std::filesystem::path& folder);

}  // namespace oak
