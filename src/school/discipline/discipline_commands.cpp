// Every discipline command checks the module "discipline" and answers the envelope.
#include "school/discipline/discipline_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/discipline/discipline_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// The rows are built on the first call and kept in a function static, so the returned span stays
// valid after the call; the language runs that build once even when several threads arrive
// together.
std::span<const CommandSpec> discipline_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("discipline",
      filtered_list<&list_discipline_records, kDisciplineFiltersShape>("discipline_get_cmd"),
      command<&discipline_stats>("discipline_get_stats_cmd", "DisciplineStats", optional_text("orgId")),
      stored_record_rows<kDisciplineKind>(
          {"discipline_create_cmd", "discipline_update_cmd", "discipline_delete_cmd", "recordId"}));
  return kRows;
}

}  // namespace oak
