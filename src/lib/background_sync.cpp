/*
 * Runs a registered pass over and over on a detached thread. Each round sleeps a minute, runs the
 * pass, then sleeps as long as the pass asks; with none registered, rounds are 60 + 240 = 300
 * seconds apart.
 */
#include "lib/background_sync.hpp"

#include <mutex>
#include <system_error>
#include <thread>

namespace oak {
namespace {

constexpr std::chrono::seconds kFirstSleep{60};
constexpr std::chrono::seconds kDefaultWait{240};

std::mutex pass_mutex;
BackgroundPass registered_pass;

std::chrono::seconds run_pass(const std::filesystem::path& data_root) {
  BackgroundPass pass;
  {
    // The lock covers just the copy, so a long pass does not block set_background_pass().
    std::lock_guard lock(pass_mutex);
    pass = registered_pass;
  }
  return pass ? pass(data_root) : kDefaultWait;
}

[[noreturn]] void background_sync_loop(std::filesystem::path data_root) {
  for (;;) {
    std::this_thread::sleep_for(kFirstSleep);
    std::this_thread::sleep_for(run_pass(data_root));
  }
}

}  // namespace

void set_background_pass(BackgroundPass pass) {
  std::lock_guard lock(pass_mutex);
  registered_pass = std::move(pass);
}

Status spawn_background_sync(std::filesystem::path data_root) {
  try {
    std::thread(background_sync_loop, std::move(data_root)).detach();
  } catch (const std::system_error& error) {
    return fail(std::string("failed to spawn thread") + error.what());
  }
  return {};
}

}  // namespace oak
