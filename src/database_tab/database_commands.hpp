// The thirteen database_ commands. Each has the database owner
// guard as its access rule and answers the envelope; only a
// missing or mistyped argument rejects the call.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

inline constexpr const char* kDatabaseOwnerOnly = "Only the organisation owner can manage database settings";

std::span<const CommandSpec> database_commands();

}  // namespace oak
