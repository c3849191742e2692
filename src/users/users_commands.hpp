// The command rows of join requests and members. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> users_commands();

}  // namespace oak
