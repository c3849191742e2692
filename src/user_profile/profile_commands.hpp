// The profile command rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> user_profile_commands();

}  // namespace oak
