// The commit record of a change that replaces several collection files at
// once. Internal to the store. Thread-safe and safe against a second process.
//
// The files are replaced together in four steps: every collection (and every
// file of the secrets folder beside the store, see secrets_folder_of) is
// written to its temporary file and flushed (the caller does that); one small
// record naming each temporary file and its target is written and flushed as
// "store.commit" in the store folder; the temporaries are renamed over their
// targets; the record is removed. A record is written, renamed after and
// removed only under the commit lock (a mutex and an flock on
// "store.commit.lock"), so a record found under that lock belongs to a writer
// that died, or to one whose disk refused a rename or a folder flush after
// the record (its change is decided and answered as done):
// finish_interrupted_commit then renames the temporaries it names that are
// still there (the change was decided) or, when the record itself is
// incomplete, removes them (the change never happened).
//
// Every rename of a collection file, one or several, happens under the commit
// lock; a reader that wants several collections as one committed state holds
// it shared across its loads (CommitReadHold), so no commit lands between them.
#pragma once

#include <filesystem>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace oak {

struct PendingRename {
  std::string temporary_name;  // file names in the store folder
  std::string target_name;
  bool in_secrets = false;     // in the secrets folder beside the store instead
};

// The secrets folder beside the store folder (data root / "secrets" for the
// store at data root / "db" / "starlingoak").
std::filesystem::path secrets_folder_of(const std::filesystem::path& db_dir);
// The store folder that `secrets_dir` is the secrets folder of.
std::filesystem::path store_folder_beside(const std::filesystem::path& secrets_dir);

// Exclusive hold of the commit step of the store folder. Move-only.
class CommitLock {
 public:
  // Fails with the lock file's I/O text.
  static Result<CommitLock> acquire(const std::filesystem::path& db_dir);
  CommitLock(CommitLock&& other) noexcept;

  // Marks a commit about to land: a fresh number in the lock file, which a
  // reader that keeps what it read compares with the one it read beside it
  // (commit_mark). Every writer of this build marks before its first rename
  // of a collection file; fails with the system's text, and then renames
  // nothing.
  Status mark_commit() const;
  CommitLock& operator=(CommitLock&&) = delete;
  ~CommitLock();

 private:
  CommitLock(std::unique_lock<std::mutex> mutex_lock, int fd);
  std::unique_lock<std::mutex> mutex_lock_;
  int fd_ = -1;
};

// The number the last commit marked (CommitLock::mark_commit), read without
// a lock; none when the lock file cannot be read. A mark read before and
// after a collection file's stamp, the same both times, says that no commit
// of this build, in any process, landed in between.
std::optional<std::uint64_t> commit_mark(const std::filesystem::path& db_dir);

// Shared hold of the commit step: while a thread holds one, no collection file
// of the folder is renamed, by any thread or process. Taking it first finishes
// a commit a killed writer left. The thread must not take the commit lock while
// it holds one (that fails instead of waiting for itself). Move-only.
class CommitReadHold {
 public:
  static Result<CommitReadHold> acquire(const std::filesystem::path& db_dir);
  CommitReadHold(CommitReadHold&& other) noexcept;
  CommitReadHold& operator=(CommitReadHold&&) = delete;
  ~CommitReadHold();

 private:
  explicit CommitReadHold(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// True while this thread holds a CommitReadHold: no writer can have left a
// record since it was taken, so a load skips the look for one.
bool commit_read_held_by_this_thread();

// Writes and flushes the record (the caller holds the commit lock and has
// finished any record left before: finish_interrupted_commit). Fails with
// the system's text; a partial record is removed again.
Status write_commit_record(const std::filesystem::path& db_dir, const std::vector<PendingRename>& renames);

// Removes the record once every rename is done (the caller holds the lock).
void remove_commit_record(const std::filesystem::path& db_dir);

// Completes or undoes the commit of a writer that died or could not finish,
// when its record is there; costs one failed stat otherwise. Every taker of a collection lock and
// every load calls it first, and so does start-up. Fails with the system's
// text when a rename or a flush it must do fails (the record then stays for
// the next).
Status finish_interrupted_commit(const std::filesystem::path& db_dir);
// The same for a caller that holds the commit lock already.
Status finish_interrupted_commit(const std::filesystem::path& db_dir, const CommitLock& held);

// For the kill tests: called once the record of a multi-file commit is flushed
// (with 0) and after each of its renames with the number done so far; a test
// makes it end the process.
using CommitRenameHook = void (*)(std::size_t renamed);
void set_commit_rename_hook_for_test(CommitRenameHook hook);
void run_commit_rename_hook(std::size_t renamed);

}  // namespace oak
