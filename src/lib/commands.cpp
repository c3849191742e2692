#include "lib/commands.hpp"

#include "lib/command_table.hpp"

namespace oak {
namespace {

CommandTable build_command_table() {
  CommandTable table;
  register_backend_commands(table);
  register_store_commands(table);
  register_identity_commands(table);
  register_school_commands(table);
  return table;
}

}  // namespace

const CommandTable& command_table() {
  static const CommandTable table = build_command_table();
  return table;
}

}  // namespace oak
