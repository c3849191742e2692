// The currency commands' rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> currency_commands();

}  // namespace oak
