// The per-user application data folder of the desktop: $XDG_DATA_HOME, else
// ~/.local/share, followed by the application identifier.
#pragma once

#include <filesystem>

#include "base/result.hpp"

namespace oak {

inline constexpr const char* kApplicationIdentifier = "co.starlingoak.school";

// Fails with "unknown path" when neither XDG_DATA_HOME nor HOME names a folder.
Result<std::filesystem::path> user_app_data_dir();

}  // namespace oak
