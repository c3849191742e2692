// The commit record of a change that replaces several collection files at
// once. Internal to the store. Thread-safe and safe against a second process.
//
// The files are replaced together in four steps: every collection is written
// to its temporary file and flushed (the caller does that); one small record
// naming each temporary file and its target is written and flushed as
// "store.commit" in the store folder; the temporaries are renamed over their
// targets; the record is removed. A record is written, renamed after and
// removed only under the commit lock (a mutex and an flock on
// "store.commit.lock"), so a record found under that lock belongs to a writer
// that died: finish_interrupted_commit then renames the temporaries it names
// that are still there (the change was decided) or, when the record itself is
// incomplete, removes them (the change never happened).
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace oak {

struct PendingRename {
  std::string temporary_name;  // file names in the store folder
  std::string target_name;
};

// Exclusive hold of the commit step of the store folder. Move-only.
class CommitLock {
 public:
  // Fails with the lock file's I/O text.
  static Result<CommitLock> acquire(const std::filesystem::path& db_dir);
  CommitLock(CommitLock&& other) noexcept;
  CommitLock& operator=(CommitLock&&) = delete;
  ~CommitLock();

 private:
  CommitLock(std::unique_lock<std::mutex> mutex_lock, int fd);
  std::unique_lock<std::mutex> mutex_lock_;
  int fd_ = -1;
};

// Writes and flushes the record (the caller holds the commit lock). Fails with
// the system's text; a partial record is removed again.
Status write_commit_record(const std::filesystem::path& db_dir, const std::vector<PendingRename>& renames);

// Removes the record once every rename is done (the caller holds the lock).
void remove_commit_record(const std::filesystem::path& db_dir);

// Completes or undoes the commit of a writer that died, when its record is
// there; costs one failed stat otherwise. Every taker of a collection lock and
// every load calls it first, and so does start-up. Fails with the system's
// text when a rename it must do fails (the record then stays for the next).
Status finish_interrupted_commit(const std::filesystem::path& db_dir);

// For the kill tests: called after each rename of a multi-file commit with
// the number of renames done so far; a test makes it end the process.
using CommitRenameHook = void (*)(std::size_t renamed);
void set_commit_rename_hook_for_test(CommitRenameHook hook);
void run_commit_rename_hook(std::size_t renamed);

}  // namespace oak
