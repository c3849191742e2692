// Registration functions, one per area; each adds that area's commands to the
// table. Only commands.cpp calls them.
#pragma once

namespace oak {

class CommandTable;

void register_backend_commands(CommandTable& table);
void register_store_commands(CommandTable& table);
// Also installs the access guard that enforces every entry's Access rule.
void register_identity_commands(CommandTable& table);
void register_school_commands(CommandTable& table);

}  // namespace oak
