// The asset register commands.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> asset_commands();

}  // namespace oak
