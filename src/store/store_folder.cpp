#include "store/store_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "store/commit_record.hpp"
#include "encryption/random_bytes.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr std::size_t kRandomHexDigits = 16;

bool all_of(std::string_view text, bool (*accepted)(char)) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!accepted(c)) return false;
  }
  return true;
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

// The collection file a temporary file name belongs to, when the name has
// exactly the form temporary_path_for gives.
std::optional<std::string> file_of_temporary(std::string_view name) {
  if (name.size() < kRandomHexDigits + 1) return std::nullopt;
  const std::string_view random = name.substr(name.size() - kRandomHexDigits);
  name.remove_suffix(kRandomHexDigits);
  if (!all_of(random, is_hex_digit) || name.back() != '.') return std::nullopt;
  name.remove_suffix(1);
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  if (!all_of(name.substr(mark + kTemporaryMark.size()), is_digit)) return std::nullopt;
  return std::string(name.substr(0, mark)) + ".json";
}

Status make_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0) return {};
  const int error = errno;
  struct stat info {};
  if (error == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
  return fail(std::generic_category().message(error == EEXIST ? ENOTDIR : error));
}

// The parent is ours only when it is the data folder's `db`.
std::optional<std::filesystem::path> db_folder_of(const std::filesystem::path& db_dir) {
  std::filesystem::path parent = db_dir.parent_path();
  if (parent.filename() != "db") return std::nullopt;
  return parent;
}

template <class Visit>
void for_each_temporary_file(const std::filesystem::path& db_dir, const Visit& visit) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(db_dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (auto file = file_of_temporary(name)) visit(it->path(), *file);
  }
}

// The store folders this process found or made.
struct SeenFolders {
  std::mutex mutex;
  std::set<std::string> folders;
};
SeenFolders& seen_folders() {
  static SeenFolders seen;
  return seen;
}

}  // namespace

std::string target_of_temporary(std::string_view temporary_name) {
  return file_of_temporary(temporary_name).value_or(std::string());
}

Status ensure_store_folder(const std::filesystem::path& db_dir) {
  SeenFolders& seen = seen_folders();
  struct stat info {};
  if (::stat(db_dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::lock_guard lock(seen.mutex);
    seen.folders.insert(db_dir.string());
    return {};
  }
  // A folder that was there and is gone (moved away, perhaps to come back)
  // is not made afresh: an empty store would answer for it. Another thread
  // may have made it since the look above, so it is looked at again first.
  {
    std::lock_guard lock(seen.mutex);
    if (seen.folders.contains(db_dir.string())) {
      if (::stat(db_dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
      return fail("the store folder " + path_text(db_dir) + " is gone");
    }
  }
  const auto db = db_folder_of(db_dir);
  std::error_code error;
  std::filesystem::create_directories(db ? db->parent_path() : db_dir.parent_path(), error);
  if (error) return fail(error.message());
  if (db) OAK_TRY(make_folder(*db));
  OAK_TRY(make_folder(db_dir));
  std::lock_guard lock(seen.mutex);
  seen.folders.insert(db_dir.string());
  return {};
}

void restrict_store_folder(const std::filesystem::path& db_dir) {
  if (const auto db = db_folder_of(db_dir)) ::chmod(db->c_str(), 0700);
  ::chmod(db_dir.c_str(), 0700);
}

std::filesystem::path temporary_path_for(const std::filesystem::path& db_dir, std::string_view file_name) {
  unsigned char random[kRandomHexDigits / 2] = {};
  (void)fill_random_bytes(random, sizeof random);  // zeros if it fails; the pid still separates processes
  std::filesystem::path temporary = db_dir / file_name;
  temporary.replace_extension(std::string(kTemporaryMark) + std::to_string(::getpid()) + "." +
                              hex_digits(random, sizeof random));
  return temporary;
}

void remove_temporary_files_of(const std::filesystem::path& db_dir, std::string_view file_name) {
  for_each_temporary_file(db_dir, [&](const std::filesystem::path& path, const std::string& file) {
    if (file == file_name) ::unlink(path.c_str());
  });
}

void remove_leftover_temporary_files(const std::filesystem::path& db_dir) {
  // A change killed between its renames is finished first: its temporaries
  // are the change, not leftovers. While the disk refuses to finish it they
  // all stay, for the next load to finish.
  if (!finish_interrupted_commit(db_dir)) return;
  std::set<std::string> files;
  for_each_temporary_file(db_dir, [&](const std::filesystem::path&, const std::string& file) { files.insert(file); });
  for (const std::string& file : files) {
    // A second open of the lock file conflicts with every holder, this
    // process's own threads included.
    const std::filesystem::path lock_path = db_dir / (file + ".lock");
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) remove_temporary_files_of(db_dir, file);
    ::close(fd);
  }
}

}  // namespace oak
