// The pages' generated command client: the fixed text of
// lib/command_client_template.ts (carried into the program by the build) with
// what the command table gives in its marks: argument records, answer types,
// one typed call function per command grouped by area, and the native
// department table, so the pages never repeat the table by hand.
#include <map>

#include "auth/department_modules.hpp"
#include "lib/command_client_template.hpp"
#include "lib/command_manifest.hpp"
#include "lib/commands.hpp"

namespace oak {
namespace {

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
    case ParamKind::optional_flag: return param.key + "?: boolean | null";
    case ParamKind::json_value: return param.key + ": JsonValue";
    case ParamKind::list: return param.key + ": JsonValue[]";
    case ParamKind::input_record: return param.key + ": JsonObject";
    case ParamKind::optional_record: return param.key + "?: JsonObject | null";
    case ParamKind::app_state:
    case ParamKind::session_state: break;
  }
  return {};
}

bool is_optional_param(ParamKind kind) {
  return kind == ParamKind::optional_text || kind == ParamKind::optional_number ||
         kind == ParamKind::optional_count || kind == ParamKind::optional_flag || kind == ParamKind::optional_record;
}

std::string answer_of(const CommandSpec& command) {
  if (command.answer == AnswerKind::bare) return command.answer_type;
  return "CommandEnvelope<" + command.answer_type + ">";
}

// school_get_students_cmd -> schoolGetStudents
std::string call_function_name(std::string_view command) {
  constexpr std::string_view kSuffix = "_cmd";
  if (command.size() > kSuffix.size() && command.substr(command.size() - kSuffix.size()) == kSuffix) {
    command.remove_suffix(kSuffix.size());
  }
  std::string name;
  bool upper = false;
  for (char c : command) {
    if (c == '_') {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

std::string call_function(const CommandSpec& command) {
  bool has_page_args = false;
  bool all_optional = true;
  for (const auto& param : command.params) {
    if (!is_page_param(param.kind)) continue;
    has_page_args = true;
    all_optional = all_optional && is_optional_param(param.kind);
  }
  const std::string args_type = "CommandArgs['" + command.name + "']";
  std::string parameter;
  if (has_page_args) parameter = "args: " + args_type + (all_optional ? " = {}" : "");
  return "export function " + call_function_name(command.name) + "(" + parameter + "): Promise<CommandAnswers['" +
         command.name + "']> {\n  return callCommand('" + command.name + "', " + (has_page_args ? "args" : "{}") +
         ");\n}\n";
}

std::string quoted_list(const std::vector<const char*>& texts) {
  std::string list;
  for (const char* text : texts) list += std::string(list.empty() ? "" : ", ") + "'" + text + "'";
  return list;
}

// The lines a mark stands for, each ended by a line break but the last (the
// template's own line break follows the mark).
std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string argument_members(const CommandTable& table) {
  std::vector<std::string> lines;
  for (const auto& command : table.entries()) {
    std::string members;
    for (const auto& param : command->params) {
      if (!is_page_param(param.kind)) continue;
      members += members.empty() ? " " : "; ";
      members += typescript_member(param);
    }
    lines.push_back("  " + command->name + ": {" + (members.empty() ? "" : members + " ") + "};");
  }
  return joined_lines(lines);
}

std::string answer_members(const CommandTable& table) {
  std::vector<std::string> lines;
  for (const auto& command : table.entries()) lines.push_back("  " + command->name + ": " + answer_of(*command) + ";");
  return joined_lines(lines);
}

// One call function per row of every area, under the area's name.
std::string call_functions() {
  std::string text;
  for (const CommandArea& area : command_areas()) {
    text += "\n// " + std::string(area.name) + "\n";
    for (const CommandSpec& command : area.rows) text += call_function(command);
  }
  if (!text.empty()) text.pop_back();
  return text;
}

std::string department_entries() {
  std::vector<std::string> lines;
  for (const DepartmentModules& department : department_modules()) {
    lines.push_back(std::string("  { id: '") + department.id + "', accessKey: '" + department.access_key +
                    "', pageModuleKeys: [" + quoted_list(department.page_module_keys) + "] },");
  }
  return joined_lines(lines);
}

std::string student_list_modules() {
  std::vector<const char*> keys;
  for (const std::string& key : student_list_page_modules()) keys.push_back(key.c_str());
  return quoted_list(keys);
}

// The template after its own note (the lines before its first blank line),
// with each {{name}} mark replaced by the text `texts` gives for it. A mark
// without a text stays as it is, which the generator's test catches.
std::string filled(std::string_view templ, const std::map<std::string_view, std::string>& texts) {
  const std::size_t note_end = templ.find("\n\n");
  if (note_end != std::string_view::npos) templ.remove_prefix(note_end + 2);
  std::string out;
  out.reserve(templ.size() * 4);
  for (std::size_t at = 0;;) {
    const std::size_t open = templ.find("{{", at);
    const std::size_t close = open == std::string_view::npos ? open : templ.find("}}", open);
    if (close == std::string_view::npos) {
      out += templ.substr(at);
      return out;
    }
    out += templ.substr(at, open - at);
    const auto text = texts.find(templ.substr(open + 2, close - open - 2));
    out += text == texts.end() ? templ.substr(open, close + 2 - open) : std::string_view(text->second);
    at = close + 2;
  }
}

}  // namespace

std::string command_client_typescript(const CommandTable& table) {
  return filled(kCommandClientTemplate, {
                                            {"argumentMembers", argument_members(table)},
                                            {"answerMembers", answer_members(table)},
                                            {"callFunctions", call_functions()},
                                            {"departmentEntries", department_entries()},
                                            {"studentListModules", student_list_modules()},
                                        });
}

}  // namespace oak
