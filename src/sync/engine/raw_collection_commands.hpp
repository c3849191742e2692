// The raw collection command rows of the store, beside the synchronisation
// because a written record of one thing of a school takes its derived id
// (natural_splits.hpp). Only the command table in lib/ takes them.
#pragma once

#include <span>

namespace oak {

struct CommandSpec;

std::span<const CommandSpec> store_commands();

}  // namespace oak
