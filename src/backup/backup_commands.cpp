#include "backup/backup_commands.hpp"

#include "backup/server_backup.hpp"
#include "core/command_row.hpp"

namespace oak {

std::span<const CommandSpec> backup_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&export_server_backup>("backup_export_server_cmd", org_owner(), envelope("ServerBackup"), app, caller_org),
      bind<&restore_server_backup>("backup_restore_server_cmd", org_owner(), envelope("RestoreTotals"), app,
                                   caller_org, json_value("payload")),
  };
  return kRows;
}

}  // namespace oak
