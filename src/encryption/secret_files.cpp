#include "encryption/secret_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "encryption/random_bytes.hpp"

namespace oak {
namespace {

std::string errno_text(int error) { return std::generic_category().message(error); }

}  // namespace

Status ensure_secrets_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(error.message());
  if (::chmod(folder.c_str(), 0700) != 0) return fail(errno_text(errno));
  return {};
}

Status write_secret_file(const std::filesystem::path& file, std::string_view text) {
  OAK_TRY(ensure_secrets_folder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path()));
  unsigned char random[8] = {};
  (void)fill_random_bytes(random, sizeof random);
  std::filesystem::path temporary = file;
  temporary += ".tmp." + std::to_string(::getpid()) + "." + hex_digits(random, sizeof random);

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errno_text(errno));
  std::size_t written = 0;
  int error = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return fail(errno_text(error));
  }
  return {};
}

}  // namespace oak
