// The shell's own command rows: what the settings page shows of the backend. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> backend_commands();

}  // namespace oak
