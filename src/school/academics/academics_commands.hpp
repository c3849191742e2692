// The subject and structure command rows. Only the command table in lib/
// takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> academics_commands();

}  // namespace oak
