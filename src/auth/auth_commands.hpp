// The `auth_` command rows: sign-in, sign-out, the current user, registration
// and the device's local accounts. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> auth_commands();

}  // namespace oak
