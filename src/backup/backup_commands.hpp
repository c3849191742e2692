// backup_export_server_cmd and backup_restore_server_cmd: for
// the organisation owner alone (require_org_owner), envelope answers.
#pragma once

#include <span>

#include "core/command.hpp"

namespace oak {

std::span<const CommandSpec> backup_commands();

}  // namespace oak
