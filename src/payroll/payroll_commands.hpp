// The payroll and leave command rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> payroll_commands();

}  // namespace oak
