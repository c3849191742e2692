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

bool is_page_param(ParamKind kind) { return kind != ParamKind::app_state && kind != ParamKind::session_state; }

// The TypeScript member for one parameter.
std::string typescript_member(const ParamSpec& param) {
  switch (param.kind) {
    case ParamKind::text: return param.key + ": string";
    case ParamKind::optional_text: return param.key + "?: string | null";
    case ParamKind::number: return param.key + ": number";
    case ParamKind::optional_number:
    case ParamKind::optional_count: return param.key + "?: number | null";
    case ParamKind::flag: return param.key + ": boolean";
    case ParamKind::json_value: return param.key + ": JsonValue";
    case ParamKind::list: return param.key + ": JsonValue[]";
    case ParamKind::input_record: return param.key + ": JsonObject";
    case ParamKind::optional_record: return param.key + "?: JsonObject | null";
    case ParamKind::app_state:
    case ParamKind::session_state: break;
  }
  return {};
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
    case ParamKind::json_value: return "json_value";
    case ParamKind::list: return "list";
    case ParamKind::input_record: return "input_record";
    case ParamKind::optional_record: return "optional_record";
  }
  return "unknown";
}

json::value command_manifest(const CommandTable& table) {
  json::array commands;
  for (const auto& command : table.entries()) {
    json::object entry;
    entry["name"] = command->name;
    entry["answer"] = command->answer == AnswerKind::bare ? "bare" : "envelope";
    entry["access"] = access_name(command->access.kind);
    if (command->access.kind == Access::Kind::module) entry["module"] = command->access.module;
    json::array params;
    for (const auto& param : command->params) {
      params.push_back(json::object{{"key", param.key}, {"kind", param_kind_name(param.kind)}});
    }
    entry["params"] = std::move(params);
    commands.push_back(std::move(entry));
  }
  return commands;
}

std::string command_client_typescript(const CommandTable& table) {
  std::string ts =
      "// Generated from the native command table by `starlingoak command-client`.\n"
      "// Do not edit: run `make command-client` after adding or changing a command.\n"
      "\n"
      "export type JsonValue = null | boolean | number | string | JsonValue[] | JsonObject;\n"
      "export type JsonObject = { [key: string]: JsonValue };\n"
      "\n"
      "/** The data arguments each command reads from the page, by name. */\n"
      "export interface CommandArgs {\n";
  for (const auto& command : table.entries()) {
    std::string members;
    for (const auto& param : command->params) {
      if (!is_page_param(param.kind)) continue;
      members += members.empty() ? " " : "; ";
      members += typescript_member(param);
    }
    ts += "  " + command->name + ": {" + (members.empty() ? "" : members + " ") + "};\n";
  }
  ts +=
      "}\n"
      "\n"
      "export type CommandName = keyof CommandArgs;\n"
      "\n"
      "/** 'envelope' answers {success, data | error}; 'bare' answers the value and rejects on failure. */\n"
      "export const commandAnswerKinds = {\n";
  for (const auto& command : table.entries()) {
    ts += "  " + command->name + ": '" + (command->answer == AnswerKind::bare ? "bare" : "envelope") + "',\n";
  }
  ts += "} as const satisfies Record<CommandName, 'envelope' | 'bare'>;\n";
  return ts;
}

}  // namespace oak
