// The alumni records' command rows, each checking the module "alumni".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> alumni_commands();

}  // namespace oak
