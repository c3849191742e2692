/*
 * Replaces secret files through temporary files and clears up those left by writers that died. A
 * temporary name carries its target's name, the writer's process id and random digits, so the name
 * alone tells which file it was for and whether its writer still runs. Naming and parsing share
 * the mark and digit count, and must change together. A write prepares the folder, removes dead
 * writers' leftovers, then replaces the target.
 */
#include "encryption/secret_files.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "encryption/random_bytes.hpp"
#include "platform/durable_file.hpp"

namespace oak {
namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

constexpr std::string_view kSecretTemporaryMark = ".tmp.";
constexpr std::size_t kSecretRandomDigits = 16;

// Where the mark of a temporary file name starts, or npos.
std::size_t temporary_mark_position(std::string_view name) {
  // The search starts before the 16 random digits and runs backwards, so a target whose own name
  // holds ".tmp." still splits at the writer's mark. Names under 16 characters can match only at
  // 0, which writer_of_temporary refuses.
  return name.rfind(kSecretTemporaryMark, name.size() - std::min(name.size(), kSecretRandomDigits));
}

// The writer's process id in a temporary file name write_secret_file gives.
std::optional<pid_t> writer_of_temporary(std::string_view name) {
  const std::size_t mark = temporary_mark_position(name);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  std::string_view rest = name.substr(mark + kSecretTemporaryMark.size());
  const std::size_t dot = rest.find('.');
  // At most 9 digits keeps the id within a 32-bit pid_t, so the conversion below cannot overflow.
  if (dot == std::string_view::npos || dot == 0 || dot > 9) return std::nullopt;
  const std::string_view pid = rest.substr(0, dot);
  const std::string_view random = rest.substr(dot + 1);
  if (random.size() != kSecretRandomDigits) return std::nullopt;
  for (char c : pid) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  for (char c : random) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Signal 0 only tests for existence. Errors other than ESRCH, such as EPERM for another user's
// process, count as running, so a file is kept when in doubt.
bool process_runs(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

Status ensure_secrets_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(error.message());
  // Set explicitly because create_directories leaves an existing folder's mode alone and the umask
  // shapes a new one's.
  if (::chmod(folder.c_str(), 0700) != 0) return fail(errno_text(errno));
  return {};
}

namespace {

// The temporary files of `folder` whose writer no longer runs.
std::vector<std::filesystem::path> dead_writers_temporary_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // A folder that cannot be read ends the loop without an exception, and the files found so far
  // are returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::optional<pid_t> writer = writer_of_temporary(it->path().filename().string());
    if (writer && !process_runs(*writer)) files.push_back(it->path());
  }
  return files;
}

}  // namespace

void remove_dead_writers_temporary_files(const std::filesystem::path& folder) {
  for (const std::filesystem::path& file : dead_writers_temporary_files(folder)) ::unlink(file.c_str());
}

bool has_dead_writers_temporary_files(const std::filesystem::path& folder) {
  return !dead_writers_temporary_files(folder).empty();
}

std::filesystem::path secret_temporary_path(const std::filesystem::path& file) {
  // Half as many bytes as digits: 8 bytes make the 16 hex digits writer_of_temporary insists on.
  unsigned char random[kSecretRandomDigits / 2] = {};
  (void)fill_random_bytes(random, sizeof random);
  std::filesystem::path temporary = file;
  temporary += std::string(kSecretTemporaryMark) + std::to_string(::getpid()) + "." + hex_digits(random, sizeof random);
  return temporary;
}

std::string target_of_secret_temporary(std::string_view temporary_name) {
  // "a.json.tmp.42.0123456789abcdef" gives "a.json"; a name of another shape gives the empty text.
  if (!writer_of_temporary(temporary_name)) return {};
  return std::string(temporary_name.substr(0, temporary_mark_position(temporary_name)));
}

namespace {

std::filesystem::path folder_of(const std::filesystem::path& file) {
  // A bare file name has an empty parent path, which stands for the current folder.
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

}  // namespace

Status write_secret_file(const std::filesystem::path& file, std::string_view text) {
  OAK_TRY(ensure_secrets_folder(folder_of(file)));
  // Files of this process count as live, so a write under way in another thread keeps its
  // temporary file.
  remove_dead_writers_temporary_files(folder_of(file));
  return replace_file_durably(file, secret_temporary_path(file), text, 0600);
}

}  // namespace oak
