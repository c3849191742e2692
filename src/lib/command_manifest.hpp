// The command table as data for the pages and for tests: a JSON manifest, and
// the TypeScript module the pages call commands through
// (ui/src/api/commands.generated.ts, see lib/command_client.cpp).
#pragma once

#include <string>

#include "json/json.hpp"
#include "lib/command_table.hpp"

namespace oak {

const char* param_kind_name(ParamKind kind);

// [{name, answer, access, module?, params: [{key, kind}]}] in table order.
json::value command_manifest(const CommandTable& table);

// The pages' command client: the template lib/command_client_template.ts with
// the argument and answer types of every command in `table`, one typed call
// function per command by area, and the native department table.
std::string command_client_typescript(const CommandTable& table);

}  // namespace oak
