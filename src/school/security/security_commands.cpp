// Every gate security command checks the module "security" and answers the envelope.
#include "school/security/security_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/security/security_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// The rows sit in a function-local static, built on the first call, so the span handed back stays
// valid after the return and later calls reuse the same rows.
std::span<const CommandSpec> security_commands() {
  using namespace row;
  // Create, update and delete share kSecurityKind, so their rules live in that record kind and not
  // here.
  static const std::vector<CommandSpec> kRows = module_rows("security",
      filtered_list<&list_security_records, kSecurityFiltersShape>("security_get_cmd"),
      command<&security_stats>("security_get_stats_cmd", "SecurityStats", optional_text("orgId")),
      stored_record_rows<kSecurityKind>(
          {"security_create_cmd", "security_update_cmd", "security_delete_cmd", "recordId"}));
  return kRows;
}

}  // namespace oak
