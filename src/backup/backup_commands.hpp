// backup_export_server_cmd, for the organisation owner alone
// (require_org_owner), and backup_restore_server_cmd, for that owner or,
// before anyone signs in, for bringing a school to a device that holds none
// of it; envelope answers.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> backup_commands();

}  // namespace oak
