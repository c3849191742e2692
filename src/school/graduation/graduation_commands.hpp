// The graduation list's command rows, each checking the module "graduation".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> graduation_commands();

}  // namespace oak
