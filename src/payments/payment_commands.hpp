// The Paynow record commands' rows. Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> payment_commands();

}  // namespace oak
