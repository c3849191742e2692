// The organisation command rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> org_commands();

}  // namespace oak
