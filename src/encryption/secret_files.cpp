#include "encryption/secret_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "encryption/random_bytes.hpp"
#include "platform/durable_file.hpp"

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
  return replace_file_durably(file, temporary, text, 0600);
}

}  // namespace oak
