#include "store/commit_record.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string_view>

#include "store/disk_steps.hpp"
#include "store/file_bytes.hpp"
#include "store/landed_files.hpp"
#include "store/store_folder.hpp"
#include "store/store_lock.hpp"
#include "encryption/random_bytes.hpp"
#include "encryption/secret_files.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kRecordName = "store.commit";
constexpr std::string_view kRecordLockName = "store.commit.lock";
constexpr std::string_view kRecordFirstLine = "starlingoak commit 1\n";
constexpr std::string_view kRecordEndWord = "end ";
// Names of the secrets folder's files carry this mark in the record.
constexpr std::string_view kSecretsMark = "secrets/";

std::atomic<CommitRenameHook> rename_hook{nullptr};

std::mutex& commit_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path record_path(const std::filesystem::path& db_dir) { return db_dir / kRecordName; }

std::string record_text(const std::vector<PendingRename>& renames) {
  std::string text(kRecordFirstLine);
  for (const PendingRename& rename : renames) {
    if (rename.in_secrets) text += kSecretsMark;
    text += rename.temporary_name;
    text += '\t';
    if (rename.in_secrets) text += kSecretsMark;
    text += rename.target_name;
    text += '\n';
  }
  text += kRecordEndWord;
  text += std::to_string(renames.size());
  text += '\n';
  return text;
}

struct ReadRecord {
  std::vector<PendingRename> renames;  // the lines that are whole and sound
  bool complete = false;               // the end line is there and counts them
};

bool take_secrets_mark(std::string_view& name) {
  if (name.substr(0, kSecretsMark.size()) != kSecretsMark) return false;
  name.remove_prefix(kSecretsMark.size());
  return true;
}

// A line names a pair only when the temporary is one of the target's own:
// nothing but a store or secrets temporary is ever renamed or removed from a
// record.
std::optional<PendingRename> parse_rename_line(std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  std::string_view temporary = line.substr(0, tab);
  std::string_view target = line.substr(tab + 1);
  const bool in_secrets = take_secrets_mark(temporary);
  if (take_secrets_mark(target) != in_secrets || target.empty()) return std::nullopt;
  const std::string owner = in_secrets ? target_of_secret_temporary(temporary) : target_of_temporary(temporary);
  if (owner != target || target.find('/') != std::string_view::npos) return std::nullopt;
  return PendingRename{std::string(temporary), std::string(target), in_secrets};
}

ReadRecord parse_record(std::string_view text) {
  ReadRecord record;
  if (text.substr(0, kRecordFirstLine.size()) != kRecordFirstLine) return record;
  text.remove_prefix(kRecordFirstLine.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return record;  // cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.substr(0, kRecordEndWord.size()) == kRecordEndWord) {
      record.complete = text.empty() && line.substr(kRecordEndWord.size()) == std::to_string(record.renames.size());
      return record;
    }
    auto rename = parse_rename_line(line);
    if (!rename) return record;
    record.renames.push_back(std::move(*rename));
  }
  return record;
}

bool entry_exists(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

thread_local int read_holds = 0;

Status flock_waiting(int fd, int operation, const std::filesystem::path& lock_path) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return fail("lock " + path_text(lock_path) + ": " + disk_error_text(errno));
  }
  return {};
}

}  // namespace

std::filesystem::path secrets_folder_of(const std::filesystem::path& db_dir) {
  return db_dir.parent_path().parent_path() / "secrets";
}

std::filesystem::path store_folder_beside(const std::filesystem::path& secrets_dir) {
  return secrets_dir.parent_path() / "db" / "starlingoak";
}

CommitLock::CommitLock(std::unique_lock<std::mutex> mutex_lock, int fd) : mutex_lock_(std::move(mutex_lock)), fd_(fd) {}

CommitLock::CommitLock(CommitLock&& other) noexcept : mutex_lock_(std::move(other.mutex_lock_)), fd_(other.fd_) {
  other.fd_ = -1;
}

CommitLock::~CommitLock() {
  if (fd_ >= 0) ::close(fd_);  // drops the flock
}

Result<CommitLock> CommitLock::acquire(const std::filesystem::path& db_dir) {
  // It would wait for this thread's own shared hold for ever.
  if (read_holds > 0) return fail("the commit lock was asked for inside a read of one moment");
  std::unique_lock mutex_lock(commit_mutex());
  OAK_TRY(ensure_store_folder(db_dir));
  const std::filesystem::path lock_path = db_dir / kRecordLockName;
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail("lock " + path_text(lock_path) + ": " + disk_error_text(errno));
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    return fail("lock " + path_text(lock_path) + ": " + disk_error_text(error));
  }
  return CommitLock(std::move(mutex_lock), fd);
}

Status CommitLock::mark_commit() const {
  std::uint64_t mark = 0;
  OAK_TRY(fill_random_bytes(reinterpret_cast<unsigned char*>(&mark), sizeof mark));
  for (;;) {
    const ssize_t written = ::pwrite(fd_, &mark, sizeof mark, 0);
    if (written == static_cast<ssize_t>(sizeof mark)) return {};
    if (written < 0 && errno == EINTR) continue;
    return fail("mark the commit in " + std::string(kRecordLockName) + ": " +
                disk_error_text(written < 0 ? errno : EIO));
  }
}

std::optional<std::uint64_t> commit_mark(const std::filesystem::path& db_dir) {
  const int fd = ::open((db_dir / kRecordLockName).c_str(), O_RDONLY | O_CLOEXEC);
  // No commit has taken the lock yet: none was marked.
  if (fd < 0) return errno == ENOENT ? std::optional<std::uint64_t>(0) : std::nullopt;
  std::uint64_t mark = 0;
  ssize_t read = 0;
  do {
    read = ::pread(fd, &mark, sizeof mark, 0);
  } while (read < 0 && errno == EINTR);
  ::close(fd);
  // A lock file no commit has marked yet reads as mark 0.
  if (read == 0) return 0;
  if (read != static_cast<ssize_t>(sizeof mark)) return std::nullopt;
  return mark;
}

Result<CommitReadHold> CommitReadHold::acquire(const std::filesystem::path& db_dir) {
  OAK_TRY(ensure_store_folder(db_dir));
  const std::filesystem::path lock_path = db_dir / kRecordLockName;
  // An open of its own: a flock belongs to the open, so it conflicts with
  // every other thread's and process's.
  const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail("lock " + path_text(lock_path) + ": " + disk_error_text(errno));
  for (;;) {
    if (Status locked = flock_waiting(fd, LOCK_SH, lock_path); !locked) {
      ::close(fd);
      return fail(locked.error());
    }
    // Under the shared hold a record is a dead writer's: finish it first.
    if (!entry_exists(record_path(db_dir))) break;
    ::flock(fd, LOCK_UN);
    if (Status finished = finish_interrupted_commit(db_dir); !finished) {
      ::close(fd);
      return fail(finished.error());
    }
  }
  ++read_holds;
  return CommitReadHold(fd);
}

CommitReadHold::CommitReadHold(CommitReadHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

CommitReadHold::~CommitReadHold() {
  if (fd_ < 0) return;
  ::close(fd_);  // drops the flock
  --read_holds;
}

bool commit_read_held_by_this_thread() { return read_holds > 0; }

Status write_commit_record(const std::filesystem::path& db_dir, const std::vector<PendingRename>& renames) {
  const std::filesystem::path path = record_path(db_dir);
  // Never over a record left before: O_EXCL refuses one the caller did not finish.
  const std::string text = record_text(renames);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("write " + path_text(path) + ": " + disk_error_text(errno));
  std::string_view rest = text;
  int error = 0;
  while (!rest.empty() && error == 0) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0) error = flush_open_file(fd, path);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    return fail("write " + path_text(path) + ": " + disk_error_text(error));
  }
  // The record's name must be on disk before any rename it covers.
  if (Status synced = flush_folder(db_dir); !synced) {
    ::unlink(path.c_str());
    return fail("write " + path_text(path) + ": " + synced.error());
  }
  return {};
}

void remove_commit_record(const std::filesystem::path& db_dir) { ::unlink(record_path(db_dir).c_str()); }

Status finish_interrupted_commit(const std::filesystem::path& db_dir) {
  const std::filesystem::path path = record_path(db_dir);
  if (!entry_exists(path)) return {};
  OAK_ASSIGN_OR_RETURN(CommitLock lock, CommitLock::acquire(db_dir));
  return finish_interrupted_commit(db_dir, lock);
}

Status finish_interrupted_commit(const std::filesystem::path& db_dir, const CommitLock& held) {
  const std::filesystem::path path = record_path(db_dir);
  // A live writer removes its record before it lets go of the commit lock,
  // unless the disk refused a rename or a flush after it: then its change is
  // decided and finished here, as a dead writer's.
  FileBytes bytes;
  auto outcome = read_whole_file(path, bytes);
  if (!outcome) return fail("read " + path_text(path) + ": " + outcome.error());
  if (*outcome == ReadOutcome::missing) return {};
  const ReadRecord record = parse_record(bytes.view());
  const std::filesystem::path secrets_dir = secrets_folder_of(db_dir);
  // The secrets folder is flushed when the record names one of its files: a
  // rename done before may be what was never flushed.
  bool names_secrets = false;
  if (record.complete) {
    OAK_ASSIGN_OR_RETURN(auto guard, take_store_lock());
    OAK_TRY(held.mark_commit());
    for (const PendingRename& rename : record.renames) {
      const std::filesystem::path& folder = rename.in_secrets ? secrets_dir : db_dir;
      const std::filesystem::path temporary = folder / rename.temporary_name;
      names_secrets = names_secrets || rename.in_secrets;
      if (!entry_exists(temporary)) continue;  // renamed before the writer died or failed
      const std::optional<FileStamp> landing =
          rename.in_secrets ? std::nullopt : stamp_before_landing(rename.target_name, temporary);
      if (const int error = rename_file(temporary, folder / rename.target_name); error != 0) {
        return fail("rename " + path_text(temporary) + ": " + disk_error_text(error));
      }
      note_landed_file(db_dir, rename.target_name, landing);
    }
  } else {
    for (const PendingRename& rename : record.renames) {
      ::unlink(((rename.in_secrets ? secrets_dir : db_dir) / rename.temporary_name).c_str());
    }
  }
  if (names_secrets) OAK_TRY(flush_folder(secrets_dir));
  OAK_TRY(flush_folder(db_dir));
  ::unlink(path.c_str());
  return {};
}

void set_commit_rename_hook_for_test(CommitRenameHook hook) { rename_hook = hook; }

void run_commit_rename_hook(std::size_t renamed) {
  if (CommitRenameHook hook = rename_hook.load()) hook(renamed);
}

}  // namespace oak
