// Every gate security command checks the module "security" and answers the envelope.
#include "school/security/security_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/security/security_records.hpp"

namespace oak {

std::span<const CommandSpec> security_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_security_records>("security_get_cmd", module("security"), envelope("StoredDocument[]"), app, caller,
                                   optional_record<kSecurityFiltersShape>("filters")),
      bind<&security_stats>("security_get_stats_cmd", module("security"), envelope("SecurityStats"), app, caller,
                            optional_text("orgId")),
      bind<&create_of<kSecurityKind>>("security_create_cmd", module("security"), envelope("StoredDocument"), app,
                                    caller, json_value("input")),
      bind<&update_of<kSecurityKind>>("security_update_cmd", module("security"), envelope("StoredDocument"), app,
                                    caller, text("recordId"), json_value("input")),
      bind<&delete_of<kSecurityKind>>("security_delete_cmd", module("security"), envelope("null"), app, caller,
                                    text("recordId")),
  };
  return kRows;
}

}  // namespace oak
