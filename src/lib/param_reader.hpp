// Reads one parameter of a call from the page's argument object by its kind,
// with the exact rejection texts the pages and tests rely on. Thread-safe.
#pragma once

#include <string_view>

#include "lib/command.hpp"

namespace oak {

// The value read for `param` from `args`, or the reason it cannot be read
// (the part after "invalid args `key` for command `name`: ").
Result<CommandArgs::Value> read_param(const ParamSpec& param, const json::object& args, std::string_view command);

// How the JSON reader names a value it did not expect: "null", "integer `5`",
// "string \"abc\"", "map" and so on.
std::string describe_unexpected(const json::value& value);

// "invalid args `key` for command `name`: reason"
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason);

}  // namespace oak
