// The user request commands.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> user_request_commands();

}  // namespace oak
