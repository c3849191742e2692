// Reads one parameter of a call from the page's argument object by its kind,
// with the exact rejection texts the pages and tests rely on. Thread-safe.
#pragma once

#include <string_view>

#include "json/json_mismatch.hpp"
#include "core/command.hpp"

namespace oak {

// The value read for `param` from `args`, or the reason it cannot be read
// (the part after "invalid args `key` for command `name`: ").
Result<CommandArgs::Value> read_param(const ParamSpec& param, const json::object& args, std::string_view command);

// "invalid args `key` for command `name`: reason"
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason);

}  // namespace oak
