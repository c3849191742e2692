// The library's command rows, each checking the module "library".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> library_commands();

}  // namespace oak
