// health_check and get_app_paths: what the settings page shows of the backend.
#include "lib/backend_commands.hpp"
#include "core/command.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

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

namespace {

std::vector<CommandSpec> build_rows() {
  std::vector<CommandSpec> table;
  table.push_back({.name = "health_check",
             .params = {},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext&) -> CommandOutcome { return health_status(); },
             .answer_type = "HealthStatus"});
  table.push_back({.name = "get_app_paths",
             .params = {{"state", ParamKind::app_state}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome { return app_paths(ctx.app); },
             .answer_type = "AppPaths"});
  return table;
}

}  // namespace

std::span<const CommandSpec> backend_commands() {
  static const std::vector<CommandSpec> rows = build_rows();
  return rows;
}

}  // namespace oak
