// Every discipline command checks the module "discipline" and answers the envelope.
#include "school/discipline/discipline_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/discipline/discipline_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> discipline_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_discipline_records>("discipline_get_cmd", module("discipline"), envelope("StoredDocument[]"), app,
                                     caller, optional_record<kDisciplineFiltersShape>("filters")),
      bind<&discipline_stats>("discipline_get_stats_cmd", module("discipline"), envelope("DisciplineStats"), app,
                              caller, optional_text("orgId")),
      stored_record_rows<kDisciplineKind>(module("discipline"),
          {"discipline_create_cmd", "discipline_update_cmd", "discipline_delete_cmd", "recordId"})
  );
  return kRows;
}

}  // namespace oak
