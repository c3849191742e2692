// health_check and get_app_paths: what the settings page shows of the backend.
#include "json/json.hpp"
#include "lib/app_state.hpp"
#include "lib/command_table.hpp"
#include "lib/commands.hpp"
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

void register_backend_commands(CommandTable& table) {
  table.add({.name = "health_check",
             .params = {},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext&) -> CommandOutcome { return health_status(); }});
  table.add({.name = "get_app_paths",
             .params = {{"state", ParamKind::app_state}},
             .answer = AnswerKind::bare,
             .handler = [](const CommandContext& ctx) -> CommandOutcome { return app_paths(ctx.app); }});
}

}  // namespace oak
