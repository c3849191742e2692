// The communications log's command rows, each checking the module "communications".
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> communications_commands();

}  // namespace oak
