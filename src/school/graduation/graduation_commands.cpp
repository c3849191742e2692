// Every graduation command checks the module "graduation" and answers the envelope.
#include "school/graduation/graduation_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/input_records.hpp"
#include "school/graduation/graduation_list.hpp"

namespace oak {

std::span<const CommandSpec> graduation_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_graduation>("graduation_get_cmd", module("graduation"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kGraduationFiltersShape>("filters")),
      bind<&create_of<kGraduationKind>>("graduation_create_cmd", module("graduation"), envelope("StoredDocument"), app, caller,
                               json_value("input")),
      bind<&update_of<kGraduationKind>>("graduation_update_cmd", module("graduation"), envelope("StoredDocument"), app, caller,
                               text("recordId"), json_value("input")),
      bind<&delete_of<kGraduationKind>>("graduation_delete_cmd", module("graduation"), envelope("null"), app, caller,
                               text("recordId")),
      bind<&graduation_stats>("graduation_get_stats_cmd", module("graduation"), envelope("GraduationStats"), app,
                              caller),
  };
  return kRows;
}

}  // namespace oak
