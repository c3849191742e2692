// The command registrations of the identity areas (sign-in and accounts,
// organisations, join requests and members, profile, audit log). Only
// register_identity_commands() in identity_commands.cpp calls them.
#pragma once

namespace oak {

class CommandTable;

void register_auth_commands(CommandTable& table);
void register_org_commands(CommandTable& table);
void register_users_commands(CommandTable& table);
void register_user_profile_commands(CommandTable& table);
void register_audit_log_commands(CommandTable& table);

}  // namespace oak
