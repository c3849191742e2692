/*
 * Gives one thread the sole right to change a collection, across threads and processes. Both ways
 * in, waiting and trying, go through take, which first checks the thread's own list of held locks.
 * It then locks the collection's mutex for this process and an flock on a lock file for the
 * others. Before handing the lock over it finishes any commit a killed writer left. Release undoes
 * the layers in reverse, and must run on the thread that took the lock.
 */
#include "store/collection_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <map>
#include <system_error>
#include <vector>

#include "store/collection_names.hpp"
#include "store/commit_record.hpp"
#include "store/store_folder.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

struct HeldLock {
  std::string key;
  LockRank rank;
};
// Per thread, so it needs no mutex: take adds an entry and release erases it by key.
thread_local std::vector<HeldLock> held_locks;

// One mutex per collection file for the life of the process; there are few.
std::mutex& mutex_for(const std::string& key) {
  // Guards the map only. Entries are never erased, so the returned reference outlives this lock.
  static std::mutex registry_mutex;
  static std::map<std::string, std::unique_ptr<std::mutex>> registry;
  std::lock_guard lock(registry_mutex);
  auto& slot = registry[key];
  if (!slot) slot = std::make_unique<std::mutex>();
  return *slot;
}

// The absolute, normalised folder lets "db" and "./db" share one key. The NUL, which no path can
// contain, keeps folder and file name from running together.
std::string lock_key(const std::filesystem::path& db_dir, std::string_view collection) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(db_dir, error);
  if (error) folder = db_dir;
  std::string key = folder.lexically_normal().string();
  key.push_back('\0');
  key += local_collection_file_name(collection);
  return key;
}

// Equal ranks occur for the same collection in two stores; the key then decides.
bool ranks_before(const HeldLock& held, const LockRank& rank, const std::string& key) {
  if (held.rank != rank) return held.rank < rank;
  return held.key < key;
}

}  // namespace

// The third known collection gets {0, 2}, an unknown "notes" {1, 0, "notes"}. The sync queue is
// tested first, so it gets 2 even if the known names list it.
LockRank lock_order_of(std::string_view collection) {
  if (collection == kSyncQueue) return {2, 0, std::string(collection)};
  const auto names = known_collection_names();
  const auto found = std::find(names.begin(), names.end(), collection);
  if (found != names.end()) return {0, static_cast<std::size_t>(found - names.begin()), {}};
  return {1, 0, std::string(collection)};
}

CollectionLock::CollectionLock(std::string key, std::unique_lock<std::mutex> mutex_lock, int lock_fd)
    : key_(std::move(key)), mutex_lock_(std::move(mutex_lock)), lock_fd_(lock_fd) {}

CollectionLock::CollectionLock(CollectionLock&& other) noexcept
    : key_(std::move(other.key_)), mutex_lock_(std::move(other.mutex_lock_)), lock_fd_(other.lock_fd_) {
  // The descriptor now has one owner. The list of held locks stores its own key, so a move leaves
  // it unchanged.
  other.lock_fd_ = -1;
}

CollectionLock::~CollectionLock() { release(); }

void CollectionLock::release() {
  // False after a move or an earlier release, which makes a second call harmless.
  if (!mutex_lock_.owns_lock()) return;
  // Closing the descriptor drops the flock.
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
  auto held = std::find_if(held_locks.begin(), held_locks.end(), [&](const HeldLock& h) { return h.key == key_; });
  if (held != held_locks.end()) held_locks.erase(held);
  // Unlocked last, so the next thread here to get the mutex does not meet this lock's own flock.
  mutex_lock_.unlock();
}

bool CollectionLock::held_by_this_thread(const std::filesystem::path& db_dir, std::string_view collection) {
  const std::string key = lock_key(db_dir, collection);
  return std::any_of(held_locks.begin(), held_locks.end(), [&](const HeldLock& h) { return h.key == key; });
}

namespace {

Failure lock_failure(const std::filesystem::path& lock_path, int error) {
  return fail("lock " + path_text(lock_path) + ": " + std::generic_category().message(error));
}

// How long a lock taken out of order is tried for before the change is run
// again: about as long as a change of one file holds its collection.
constexpr auto kOutOfOrderPatience = std::chrono::milliseconds(20);

}  // namespace

Result<CollectionLock> CollectionLock::take_waiting(std::string key, const std::filesystem::path& lock_path) {
  std::unique_lock mutex_lock(mutex_for(key));
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return lock_failure(lock_path, errno);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // Saved first, because close may change errno.
    const int lock_error = errno;
    ::close(fd);
    return lock_failure(lock_path, lock_error);
  }
  return CollectionLock(std::move(key), std::move(mutex_lock), fd);
}

// An empty result means the lock stayed busy; a failure means a system error. It can sleep between
// tries.
Result<std::optional<CollectionLock>> CollectionLock::take_without_blocking(std::string key,
                                                                           const std::filesystem::path& lock_path) {
  const auto give_up = std::chrono::steady_clock::now() + kOutOfOrderPatience;
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    std::unique_lock mutex_lock(mutex_for(key), std::try_to_lock);
    if (mutex_lock.owns_lock()) {
      const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) return lock_failure(lock_path, errno);
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return std::optional<CollectionLock>(CollectionLock(std::move(key), std::move(mutex_lock), fd));
      }
      const int lock_error = errno;
      ::close(fd);
      if (lock_error != EWOULDBLOCK && lock_error != EINTR) return lock_failure(lock_path, lock_error);
    }
    if (std::chrono::steady_clock::now() >= give_up) return std::optional<CollectionLock>();
    std::this_thread::sleep_for(pause);
    // Pauses run 100, 200, 400 microseconds and so on up to 5000. Counting sleeps alone, the tenth
    // try comes at 21.3 ms and is the last.
    pause = std::min(pause * 2, std::chrono::microseconds(5'000));
  }
}

Result<CollectionLock> CollectionLock::acquire(const std::filesystem::path& db_dir, std::string_view collection) {
  OAK_ASSIGN_OR_RETURN(std::optional<CollectionLock> lock, take(db_dir, collection, Wait::in_lock_order));
  // A waiting take returns either a failure or a lock, so the optional is filled here.
  return std::move(*lock);
}

Result<std::optional<CollectionLock>> CollectionLock::try_acquire(const std::filesystem::path& db_dir,
                                                                  std::string_view collection) {
  return take(db_dir, collection, Wait::without_blocking);
}

Result<std::optional<CollectionLock>> CollectionLock::take(const std::filesystem::path& db_dir,
                                                           std::string_view collection, Wait wait) {
  std::string key = lock_key(db_dir, collection);
  LockRank rank = lock_order_of(collection);
  // A second lock of the same mutex by its owner is undefined, so a held key is refused in both
  // modes. Waiting also requires every held lock to rank earlier, so that two threads cannot wait
  // on each other.
  for (const auto& held : held_locks) {
    if (held.key == key) return fail("collection " + std::string(collection) + " is already being changed");
    if (wait == Wait::in_lock_order && !ranks_before(held, rank, key)) {
      return fail("collection " + std::string(collection) + " changed out of lock order");
    }
  }

  OAK_TRY(ensure_store_folder(db_dir));
  // A separate file, because a write renames a new file over the collection, and an flock would
  // stay with the old one.
  const std::filesystem::path lock_path = db_dir / (local_collection_file_name(collection) + ".lock");
  std::optional<CollectionLock> lock;
  if (wait == Wait::in_lock_order) {
    OAK_ASSIGN_OR_RETURN(CollectionLock taken, take_waiting(key, lock_path));
    lock.emplace(std::move(taken));
  } else {
    OAK_ASSIGN_OR_RETURN(std::optional<CollectionLock> tried, take_without_blocking(key, lock_path));
    if (!tried) return std::optional<CollectionLock>();
    lock.emplace(std::move(*tried));
  }
  // Listed before the commit is finished: if that fails, the destructor of lock erases this entry
  // too.
  held_locks.push_back({std::move(key), std::move(rank)});
  // A writer killed between its renames left its commit record: the change
  // it decided is completed before this one reads anything.
  OAK_TRY(finish_interrupted_commit(db_dir));
  return lock;
}

}  // namespace oak
