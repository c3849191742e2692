#include "lib/startup.hpp"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "auth/session_file.hpp"
#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "store/store_folder.hpp"
#include "store/store_key.hpp"
#include "encryption/key_material.hpp"
#include "encryption/key_settings.hpp"
#include "encryption/secret_files.hpp"
#include "lib/background_sync.hpp"
#include "sync/engine/background_pass.hpp"
#include "platform/text.hpp"
#include "platform/user_data_dir.hpp"
#include "upgrade/upgrade_data_folder.hpp"

namespace oak {
namespace {

// A hundred years either way: far enough for any test, near enough that no
// reading overflows.
constexpr long long kLargestClockOffsetSeconds = 100LL * 366 * 24 * 3600;

Status create_folder(const std::filesystem::path& folder, const char* what) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail(std::string("create ") + what + " dir: " + error.message());
  // create_directories accepts an existing file; the folder must really be one
  // we can write into.
  if (!std::filesystem::is_directory(folder, error)) {
    return fail(std::string("create ") + what + " dir: " + std::make_error_code(std::errc::not_a_directory).message());
  }
  return {};
}

// The fallback key material comes from its setting; warn, without the key,
// while the built-in default protects the data.
Status install_key_settings(const std::filesystem::path& secrets_dir, const EnvLookup& env) {
  auto settings = load_key_settings(secrets_dir, env(kFallbackKeyMaterialVariable));
  if (!settings) return fail("error encountered during setup hook: " + settings.error());
  set_fallback_key_material(settings->fallback_key_material);
  if (settings->warning) std::cerr << *settings->warning << std::endl;
  if (auto warning = default_key_warning(*settings, key_material_from_environment())) std::cerr << *warning << std::endl;
  return {};
}

// OAK_CLOCK_OFFSET_SECONDS, a whole number of seconds, moves the program's
// clock (core/clock.hpp): how the end-to-end tests turn a term. Any other
// text leaves the clock as it is.
void apply_clock_offset(const EnvLookup& env) {
  const auto configured = env("OAK_CLOCK_OFFSET_SECONDS");
  if (!configured) return;
  const std::string_view text = trim_unicode_whitespace(*configured);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc{} || end != text.data() + text.size()) return;
  if (seconds > kLargestClockOffsetSeconds || seconds < -kLargestClockOffsetSeconds) return;
  set_clock_offset_millis(static_cast<std::int64_t>(seconds) * 1000);
}

}  // namespace

std::optional<std::string> process_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Result<std::filesystem::path> resolve_data_root(const EnvLookup& env) {
  std::filesystem::path root;
  auto configured = env("OAK_DATA_DIR");
  if (configured && is_valid_utf8(*configured) && !trim_unicode_whitespace(*configured).empty()) {
    root = std::string(trim_unicode_whitespace(*configured));
  } else {
    OAK_ASSIGN_OR_RETURN(root, user_app_data_dir());
  }
  OAK_TRY(create_folder(root / "db" / "starlingoak", "db"));
  // Every school's data is in there: keep it to this user, like `secrets`.
  restrict_store_folder(root / "db" / "starlingoak");
  OAK_TRY(create_folder(root / "secrets", "secrets"));
  // The session and the local accounts live here: keep it to this user.
  ::chmod((root / "secrets").c_str(), 0700);
  return root;
}

Result<std::unique_ptr<AppRuntime>> setup_app(BackgroundSync background, const EnvLookup& env) {
  auto root = resolve_data_root(env);
  if (!root) return fail("error encountered during setup hook: " + root.error());

  apply_clock_offset(env);
  auto runtime = std::make_unique<AppRuntime>();
  runtime->app.data_root = *root;
  (void)tidy_after_killed_writers(runtime->app.db_dir());
  OAK_TRY(install_key_settings(runtime->app.secrets_dir(), env));
  remove_leftover_temporary_files(runtime->app.db_dir());
  upgrade_data_folder(runtime->app);
  restore_session(runtime->session, runtime->app.secrets_dir());
  if (background == BackgroundSync::start) {
    set_background_pass(&background_sync_pass);
    OAK_TRY(spawn_background_sync(*root));
  }
  return runtime;
}

void warn_when_key_does_not_open_folder(const AppState& app) {
  if (Status key = check_store_key(app.db_dir()); !key) std::cerr << key.error() << std::endl;
}

void exit_startup_failure(const std::string& text) {
  std::cerr << "Failed to setup app: " << text << std::endl;
  std::_Exit(101);
}

}  // namespace oak
