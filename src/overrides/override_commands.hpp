// The override file commands.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> override_commands();

}  // namespace oak
