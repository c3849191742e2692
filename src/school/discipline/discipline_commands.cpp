// Every discipline command checks the module "discipline" and answers the envelope.
#include "school/discipline/discipline_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/discipline/discipline_records.hpp"

namespace oak {

std::span<const CommandSpec> discipline_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_discipline_records>("discipline_get_cmd", module("discipline"), envelope("StoredDocument[]"), app,
                                     caller, optional_record<kDisciplineFiltersShape>("filters")),
      bind<&discipline_stats>("discipline_get_stats_cmd", module("discipline"), envelope("DisciplineStats"), app,
                              caller, optional_text("orgId")),
      bind<&create_of<kDisciplineKind>>("discipline_create_cmd", module("discipline"), envelope("StoredDocument"), app,
                                      caller, json_value("input")),
      bind<&update_of<kDisciplineKind>>("discipline_update_cmd", module("discipline"), envelope("StoredDocument"), app,
                                      caller, text("recordId"), json_value("input")),
      bind<&delete_of<kDisciplineKind>>("discipline_delete_cmd", module("discipline"), envelope("null"), app, caller,
                                      text("recordId")),
  };
  return kRows;
}

}  // namespace oak
