// Every gate security command checks the module "security" and answers the envelope.
#include "school/security/security_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/security/security_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> security_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_security_records>("security_get_cmd", module("security"), envelope("StoredDocument[]"), app, caller,
                                   optional_record<kSecurityFiltersShape>("filters")),
      bind<&security_stats>("security_get_stats_cmd", module("security"), envelope("SecurityStats"), app, caller,
                            optional_text("orgId")),
      stored_record_rows<kSecurityKind>(module("security"),
          {"security_create_cmd", "security_update_cmd", "security_delete_cmd", "recordId"})
  );
  return kRows;
}

}  // namespace oak
