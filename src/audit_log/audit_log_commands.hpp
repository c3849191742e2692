// The audit-log command rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> audit_log_commands();

}  // namespace oak
