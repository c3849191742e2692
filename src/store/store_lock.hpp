// The store's one process-wide lock around each single file read and each
// single temporary-write-and-rename, with its poisoned flag: an operation
// abandoned by an exception while holding the lock poisons it for the rest of
// the process, and every later load and store fails with
// "database lock poisoned". Read-modify-write exclusion is the separate
// per-collection lock (collection_lock.hpp).
#pragma once

#include <mutex>

#include "base/result.hpp"

namespace oak {

class StoreLockGuard {
 public:
  StoreLockGuard(StoreLockGuard&& other) noexcept;
  StoreLockGuard& operator=(StoreLockGuard&&) = delete;
  ~StoreLockGuard();

 private:
  friend Result<StoreLockGuard> take_store_lock();
  StoreLockGuard(std::unique_lock<std::mutex> lock);

  std::unique_lock<std::mutex> lock_;
  int exceptions_at_entry_;
};

// Takes the lock; fails with "database lock poisoned" (lock not held).
Result<StoreLockGuard> take_store_lock();

}  // namespace oak
