/*
 * Turns a command table into a JSON array with one object per command, in table order. The two
 * switch functions give the fixed words for access and parameter kinds, and command_manifest puts
 * them into each entry.
 */
#include "lib/command_manifest.hpp"

namespace oak {
namespace {

const char* access_name(Access::Kind kind) {
  switch (kind) {
    case Access::Kind::open: return "open";
    case Access::Kind::signed_in: return "signed_in";
    case Access::Kind::org_owner: return "org_owner";
    case Access::Kind::module: return "module";
  }
  return "open";
}

}  // namespace

const char* param_kind_name(ParamKind kind) {
  switch (kind) {
    case ParamKind::app_state: return "app_state";
    case ParamKind::session_state: return "session_state";
    case ParamKind::text: return "text";
    case ParamKind::optional_text: return "optional_text";
    case ParamKind::number: return "number";
    case ParamKind::optional_number: return "optional_number";
    case ParamKind::optional_count: return "optional_count";
    case ParamKind::flag: return "flag";
    case ParamKind::optional_flag: return "optional_flag";
    case ParamKind::json_value: return "json_value";
    case ParamKind::list: return "list";
    case ParamKind::input_record: return "input_record";
    case ParamKind::optional_record: return "optional_record";
  }
  // Reached only by a kind without a case above, so a new ParamKind needs its word here or the
  // manifest calls it "unknown".
  return "unknown";
}

json::value command_manifest(const CommandTable& table) {
  json::array commands;
  for (const auto& command : table.entries()) {
    json::object entry;
    entry["name"] = command->name;
    entry["answer"] = command->answer == AnswerKind::bare ? "bare" : "envelope";
    entry["access"] = access_name(command->access.kind);
    // Only module access carries this key, so a reader must expect it to be absent for the other
    // kinds.
    if (command->access.kind == Access::Kind::module) entry["module"] = command->access.module;
    if (!command->access.also_modules.empty()) {
      entry["alsoModules"] = json::array(command->access.also_modules.begin(), command->access.also_modules.end());
    }
    json::array params;
    // Unlike the TypeScript argument records, this list keeps the app_state and session_state
    // parameters, which a page does not send.
    for (const auto& param : command->params) {
      params.push_back(json::object{{"key", param.key}, {"kind", param_kind_name(param.kind)}});
    }
    entry["params"] = std::move(params);
    commands.push_back(std::move(entry));
  }
  return commands;
}

}  // namespace oak
