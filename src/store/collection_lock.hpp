// Exclusive hold of one collection for a read-modify-write: an in-process
// mutex per collection file (against the other threads) plus an advisory
// flock on "<file name>.lock" beside the collection (against another process
// on the same data folder). Internal to the store.
//
// Locks of several collections must be taken in lock_order_of() order; a
// thread that asks out of order, or asks again for a collection it holds, gets
// a failure instead of a deadlock. A change that keeps the locks of finished
// nested changes until it commits (commit_scope.hpp) may take a lock below
// them without waiting for it: it tries again for a moment, never blocks, and
// when another change still holds it the change is run again from the start.
//
// Taking a lock first finishes a commit that a writer killed half-way left
// behind (commit_record.hpp), so no change starts from half of another.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "store/collection_store.hpp"

namespace oak {

class CollectionLock {
 public:
  CollectionLock(CollectionLock&& other) noexcept;
  CollectionLock& operator=(CollectionLock&&) = delete;
  ~CollectionLock();

  // Waits for the lock; fails with the lock file's I/O text or the lock-order
  // text.
  static Result<CollectionLock> acquire(const std::filesystem::path& db_dir, std::string_view collection);

  // Takes the lock out of lock order without blocking: tries for a moment and
  // gives none when another change still holds it. Fails as above.
  static Result<std::optional<CollectionLock>> try_acquire(const std::filesystem::path& db_dir,
                                                           std::string_view collection);

  // True when this thread holds the collection already.
  static bool held_by_this_thread(const std::filesystem::path& db_dir, std::string_view collection);

 private:
  CollectionLock(std::string key, std::unique_lock<std::mutex> mutex_lock, int lock_fd);
  enum class Wait { in_lock_order, without_blocking };
  static Result<std::optional<CollectionLock>> take(const std::filesystem::path& db_dir, std::string_view collection,
                                                    Wait wait);
  static Result<CollectionLock> take_waiting(std::string key, const std::filesystem::path& lock_path);
  static Result<std::optional<CollectionLock>> take_without_blocking(std::string key,
                                                                     const std::filesystem::path& lock_path);
  void release();

  std::string key_;
  std::unique_lock<std::mutex> mutex_lock_;
  int lock_fd_ = -1;
};

}  // namespace oak
