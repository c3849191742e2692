// The transport module's command rows, each checking the module "transport".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> transport_commands();

}  // namespace oak
