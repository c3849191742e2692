/*
 * Hands out one mutex for the whole process and refuses every request made after a guard was
 * destroyed by an unwinding exception.
 */
#include "store/store_lock.hpp"

#include <atomic>
#include <exception>

namespace oak {
namespace {

std::mutex& store_mutex() {
  static std::mutex mutex;
  return mutex;
}
std::atomic<bool> poisoned{false};

}  // namespace

StoreLockGuard::StoreLockGuard(std::unique_lock<std::mutex> lock)
    : lock_(std::move(lock)), exceptions_at_entry_(std::uncaught_exceptions()) {}

StoreLockGuard::StoreLockGuard(StoreLockGuard&& other) noexcept
    : lock_(std::move(other.lock_)), exceptions_at_entry_(other.exceptions_at_entry_) {}

StoreLockGuard::~StoreLockGuard() {
  // This body runs before `lock_` is destroyed and unlocks, so the next holder already sees the
  // flag. Comparing with the count at entry keeps a guard taken during an earlier unwinding from
  // poisoning the lock when it ends normally.
  if (lock_.owns_lock() && std::uncaught_exceptions() > exceptions_at_entry_) poisoned = true;
}

Result<StoreLockGuard> take_store_lock() {
  std::unique_lock lock(store_mutex());
  if (poisoned) return fail("database lock poisoned");
  return StoreLockGuard(std::move(lock));
}

}  // namespace oak
