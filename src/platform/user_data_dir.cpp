#include "platform/user_data_dir.hpp"

#include <cstdlib>

namespace oak {

Result<std::filesystem::path> user_app_data_dir() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / kApplicationIdentifier;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / kApplicationIdentifier;
  }
  return fail("unknown path");
}

}  // namespace oak
