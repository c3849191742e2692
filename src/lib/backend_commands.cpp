// health_check and get_app_paths: what the settings page shows of the backend.
#include "lib/backend_commands.hpp"

#include "core/command_row.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

using namespace row;

// The shell's name as health_check reports it.
constexpr const char* kBackendName = "webkitgtk";
constexpr const char* kBackendVersion = "0.1.0";

json::value health_status() {
  return json::object{{"ok", true}, {"version", kBackendVersion}, {"backend", kBackendName}};
}

json::value app_paths(const AppState& app) {
  return json::object{{"data_root", path_text(app.data_root)},
                      {"db_dir", path_text(app.db_dir())},
                      {"secrets_dir", path_text(app.secrets_dir())}};
}

}  // namespace

std::span<const CommandSpec> backend_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&health_status>("health_check", open(), bare("HealthStatus")),
      bind<&app_paths>("get_app_paths", open(), bare("AppPaths"), state),
  };
  return kRows;
}

}  // namespace oak
