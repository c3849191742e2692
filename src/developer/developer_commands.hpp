// The developer settings commands.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> developer_commands();

}  // namespace oak
