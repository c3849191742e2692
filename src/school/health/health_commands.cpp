// Every health command checks the module "health" and answers the envelope.
#include "school/health/health_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/health/health_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> health_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_health_records>("health_get_cmd", module("health"), envelope("StoredDocument[]"), app, caller,
                                 optional_record<kHealthFiltersShape>("filters")),
      bind<&health_stats>("health_get_stats_cmd", module("health"), envelope("HealthStats"), app, caller,
                          optional_text("orgId")),
      stored_record_rows<kHealthKind>(module("health"),
          {"health_create_cmd", "health_update_cmd", "health_delete_cmd", "recordId"})
  );
  return kRows;
}

}  // namespace oak
