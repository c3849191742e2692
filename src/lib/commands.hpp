// The areas whose rows make up the command table, in table order. Each area
// declares its rows in its own `*_commands.cpp` and hands them up as a span;
// this floor only puts them together.
#pragma once

#include <span>
#include <string_view>

#include "core/command.hpp"

namespace oak {

struct CommandArea {
  std::string_view name;  // the area's name in the pages' generated calls
  std::span<const CommandSpec> rows;
};

std::span<const CommandArea> command_areas();

}  // namespace oak
