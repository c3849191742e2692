// Every health command checks the module "health" and answers the envelope.
#include "school/health/health_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/health/health_records.hpp"

namespace oak {

std::span<const CommandSpec> health_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_health_records>("health_get_cmd", module("health"), envelope("StoredDocument[]"), app, caller,
                                 optional_record<kHealthFiltersShape>("filters")),
      bind<&health_stats>("health_get_stats_cmd", module("health"), envelope("HealthStats"), app, caller,
                          optional_text("orgId")),
      bind<&create_of<kHealthKind>>("health_create_cmd", module("health"), envelope("StoredDocument"), app, caller,
                                  json_value("input")),
      bind<&update_of<kHealthKind>>("health_update_cmd", module("health"), envelope("StoredDocument"), app, caller,
                                  text("recordId"), json_value("input")),
      bind<&delete_of<kHealthKind>>("health_delete_cmd", module("health"), envelope("null"), app, caller,
                                  text("recordId")),
  };
  return kRows;
}

}  // namespace oak
