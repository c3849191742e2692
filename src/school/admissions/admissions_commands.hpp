// The admissions module's command rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> admissions_commands();

}  // namespace oak
