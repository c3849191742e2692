/*
 * Reads and removes whole files, preferring text staged by the current change over the disk.
 */
#include "auth/secret_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "store/collection_store.hpp"

namespace oak {
namespace {

std::string system_error_text(int error) { return std::strerror(error); }

}  // namespace

Result<std::optional<std::string>> read_secret_file(const std::filesystem::path& path) {
  // Without this, a second edit in one change would start from the old file and lose the first.
  if (const std::string* staged = staged_secret_file(path)) return std::optional<std::string>(*staged);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    // exists() also returns false on failure; only the error code tells that from a missing file.
    if (error) return fail(error.message());
    return std::optional<std::string>();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(system_error_text(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail(system_error_text(errno));
  return std::optional<std::string>(text.str());
}

Status remove_secret_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(system_error_text(errno));
  return {};
}

}  // namespace oak
