// The command table as data for the pages and for tests: a JSON manifest, and
// the TypeScript module of typed argument records that the pages' command
// layer is checked against (ui/src/api/commands.generated.ts).
#pragma once

#include <string>

#include "json/json.hpp"
#include "lib/command_table.hpp"

namespace oak {

const char* param_kind_name(ParamKind kind);

// [{name, answer, access, module?, params: [{key, kind}]}] in table order.
json::value command_manifest(const CommandTable& table);

std::string command_client_typescript(const CommandTable& table);

}  // namespace oak
