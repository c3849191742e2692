// Both answer the envelope; nobody signed in is answered, not rejected. The
// save checks the caller's right itself, as it needs the whole account.
#include "developer/developer_commands.hpp"

#include "core/command_row.hpp"
#include "developer/developer_settings.hpp"

namespace oak {
namespace {

using namespace row;

}  // namespace

std::span<const CommandSpec> developer_commands() {
  static const std::vector<CommandSpec> kRows = {
      bind<&get_developer_settings>("developer_get_settings_cmd", signed_in(), envelope("DeveloperSettings"), app,
                                    caller, optional_text("orgId")),
      bind<&update_developer_settings>("developer_update_settings_cmd", open(), envelope("DeveloperSettings"), app,
                                       session, optional_text("orgId"), json_value("settings")),
  };
  return kRows;
}

}  // namespace oak
