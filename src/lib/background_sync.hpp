// The background thread started at start-up. It is never joined and ends with
// the process; it meets the commands only through the store's locks.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "base/result.hpp"

namespace oak {

// One pass of the loop: the time to wait after the pass. Replaced by the
// synchronisation engine; until it registers one, no organisation qualifies
// and every pass waits the default.
using BackgroundPass = std::function<std::chrono::seconds(const std::filesystem::path& data_root)>;
void set_background_pass(BackgroundPass pass);

// Starts the thread with its own copy of `data_root`. Fails with
// "failed to spawn thread" and the system's text.
Status spawn_background_sync(std::filesystem::path data_root);

}  // namespace oak
