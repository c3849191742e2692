// What this process is told of the collection files it puts in place: a part
// that must know when a file was last written by this build (rather than by
// another program on the same folder) watches that file. Each watcher is
// called under the commit lock, once the temporary is renamed over the file,
// with the file's content stamp (platform/file_stamp.hpp), the same as the
// file shows from then on until another writer replaces it. Thread-safe.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_stamp.hpp"

namespace oak {

using LandedFileWatcher = std::function<void(const std::filesystem::path& db_dir, const FileStamp& stamp)>;

// Calls `watcher` after each rename of the collection file `file_name` this
// process makes, in any store folder, from now on.
void watch_landed_file(std::string file_name, LandedFileWatcher watcher);

// For the writers: the content stamp of `temporary`, the next content of
// `file_name`, taken just before its rename, when the file is watched.
std::optional<FileStamp> stamp_before_landing(std::string_view file_name, const std::filesystem::path& temporary);
// After the rename: tells the watchers of `file_name` (nothing when `stamp` is none).
void note_landed_file(const std::filesystem::path& db_dir, std::string_view file_name,
                      const std::optional<FileStamp>& stamp);

}  // namespace oak
