#include "auth/identity_commands.hpp"

#include "auth/access.hpp"
#include "lib/command_table.hpp"
#include "lib/commands.hpp"

namespace oak {

void register_identity_commands(CommandTable& table) {
  // Every other area declares its caller rule in the table; this guard is
  // what enforces it.
  table.set_access_guard(check_access);
  register_auth_commands(table);
  register_org_commands(table);
  register_users_commands(table);
  register_user_profile_commands(table);
  register_audit_log_commands(table);
}

}  // namespace oak
