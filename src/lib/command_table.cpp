/*
 * Owns the commands in the order added and finds them by exact name.
 */
#include "lib/command_table.hpp"

#include <cassert>

namespace oak {

void CommandTable::add(CommandSpec spec) {
  assert(spec.handler && "command without handler");
  // Each spec has its own heap block, so the index's pointers stay valid when entries_ grows.
  auto entry = std::make_unique<CommandSpec>(std::move(spec));
  [[maybe_unused]] auto [position, inserted] = by_name_.emplace(entry->name, entry.get());
  assert(inserted && "duplicate command name");
  entries_.push_back(std::move(entry));
}

const CommandSpec* CommandTable::find(std::string_view name) const {
  auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

}  // namespace oak
