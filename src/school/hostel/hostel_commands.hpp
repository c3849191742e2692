// The hostel's command rows, each checking the module "hostel".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> hostel_commands();

}  // namespace oak
