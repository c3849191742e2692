#include "auth/secret_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "auth/password_hash.hpp"

namespace oak {
namespace {

std::string system_error_text(int error) { return std::strerror(error); }

Status write_all(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(system_error_text(errno));
    }
    written += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

Result<std::optional<std::string>> read_secret_file(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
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

Status write_secret_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + random_hex(6);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(system_error_text(errno));
  Status written = write_all(fd, text);
  if (written && ::fsync(fd) != 0) written = fail(system_error_text(errno));
  if (::close(fd) != 0 && written) written = fail(system_error_text(errno));
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = fail(system_error_text(errno));
  if (!written) ::unlink(temporary.c_str());
  return written;
}

Status remove_secret_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(system_error_text(errno));
  return {};
}

}  // namespace oak
