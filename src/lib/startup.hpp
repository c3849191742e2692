// The setup step of start-up: resolve and create the data folder, restore the
// stored session, start the background thread, and hand back the two
// process-wide states. Called once per process, by whichever way in runs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/session_state.hpp"

namespace oak {

// Reads one environment variable; an injectable seam for tests.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_env(const char* name);

// The data root: OAK_DATA_DIR trimmed when it is valid UTF-8 and not blank,
// else the per-user application data folder. Creates db/starlingoak and
// secrets below it. Fails with "create db dir: ..." or "create secrets dir: ...".
Result<std::filesystem::path> resolve_data_root(const EnvLookup& env = process_env);

// The two states, registered for the life of the process.
struct AppRuntime {
  AppState app;
  SessionState session;
};

enum class BackgroundSync { start, skip };

// Runs the setup step. On failure the text is what start-up prints after
// "Failed to setup app: ".
Result<std::unique_ptr<AppRuntime>> setup_app(BackgroundSync background, const EnvLookup& env = process_env);

// For the ways in that serve many commands (the window, `serve`): says once
// at start-up, on standard error, when the key in force does not open the
// data folder; every command is then refused with the same text.
void warn_when_key_does_not_open_folder(const AppState& app);

// Prints the start-up failure and ends the process with exit code 101.
[[noreturn]] void exit_startup_failure(const std::string& text);

}  // namespace oak
