// The raw collection command rows of the store. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> store_commands();

}  // namespace oak
