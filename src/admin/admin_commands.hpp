// The owner's administration commands (the panel, member access, the
// organisation and join-request decisions, local users and companies).
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> admin_commands();

}  // namespace oak
