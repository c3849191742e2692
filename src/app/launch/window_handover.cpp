/*
 * Finds the window's executable through the /proc/self/exe link and execs it; two environment
 * variables tell whether a display is set.
 */
#include "app/launch/window_handover.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace oak {
namespace {

// A variable set to empty text counts as unset.
bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool window_available() { return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY"); }

std::string window_executable_path() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "starlingoak-window";
  return (self.parent_path() / "starlingoak-window").string();
}

std::string hand_over_to_window() {
  const std::string path = window_executable_path();
  // execv takes non-const pointers but does not write through them; the null ends the list.
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  return "cannot start the window " + path + ": " + std::strerror(errno);
}

}  // namespace oak
