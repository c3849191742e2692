/*
 * Passes the stamp of a newly written collection file to the callbacks registered for its name:
 * taken from the temporary before the rename, handed on after it.
 */
#include "store/landed_files.hpp"

#include <map>
#include <mutex>
#include <vector>

namespace oak {
namespace {

struct Watchers {
  std::mutex mutex;
  std::map<std::string, std::vector<LandedFileWatcher>, std::less<>> by_file;
};

Watchers& watchers() {
  static Watchers all;
  return all;
}

}  // namespace

void watch_landed_file(std::string file_name, LandedFileWatcher watcher) {
  std::lock_guard lock(watchers().mutex);
  watchers().by_file[std::move(file_name)].push_back(std::move(watcher));
}

std::optional<FileStamp> stamp_before_landing(std::string_view file_name, const std::filesystem::path& temporary) {
  {
    std::lock_guard lock(watchers().mutex);
    // An unwatched file is not stamped at all, and note_landed_file then returns at once on the
    // empty stamp.
    if (!watchers().by_file.contains(file_name)) return std::nullopt;
  }
  std::optional<FileStamp> stamp = stamp_of_file(temporary);
  if (stamp) stamp = content_stamp(*stamp);
  return stamp;
}

void note_landed_file(const std::filesystem::path& db_dir, std::string_view file_name,
                      const std::optional<FileStamp>& stamp) {
  if (!stamp) return;
  std::vector<LandedFileWatcher> called;
  {
    std::lock_guard lock(watchers().mutex);
    const auto found = watchers().by_file.find(file_name);
    if (found == watchers().by_file.end()) return;
    // Copied so that the watchers run with the mutex released: one that calls watch_landed_file
    // would otherwise lock it a second time.
    called = found->second;
  }
  for (const LandedFileWatcher& watcher : called) watcher(db_dir, *stamp);
}

}  // namespace oak
