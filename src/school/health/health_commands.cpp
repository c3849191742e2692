// Every health command checks the module "health" and answers the envelope.
#include "school/health/health_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/health/health_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// The rows are built on the first call and kept in a static, so the returned span stays valid
// afterwards. Create, update and delete share kHealthKind; the list and the counts have functions
// of their own.
std::span<const CommandSpec> health_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("health",
      filtered_list<&list_health_records, kHealthFiltersShape>("health_get_cmd"),
      command<&health_stats>("health_get_stats_cmd", "HealthStats", optional_text("orgId")),
      stored_record_rows<kHealthKind>({"health_create_cmd", "health_update_cmd", "health_delete_cmd", "recordId"}));
  return kRows;
}

}  // namespace oak
