// Every alumni command checks the module "alumni" and answers the envelope.
#include "school/alumni/alumni_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/input_records.hpp"
#include "school/alumni/alumni_records.hpp"

namespace oak {

std::span<const CommandSpec> alumni_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_alumni>("alumni_get_cmd", module("alumni"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kAlumniFiltersShape>("filters")),
      bind<&create_of<kAlumniKind>>("alumni_create_cmd", module("alumni"), envelope("StoredDocument"), app, caller,
                               json_value("input")),
      bind<&update_of<kAlumniKind>>("alumni_update_cmd", module("alumni"), envelope("StoredDocument"), app, caller,
                               text("recordId"), json_value("input")),
      bind<&delete_of<kAlumniKind>>("alumni_delete_cmd", module("alumni"), envelope("null"), app, caller,
                               text("recordId")),
      bind<&alumni_stats>("alumni_get_stats_cmd", module("alumni"), envelope("AlumniStats"), app,
                              caller),
  };
  return kRows;
}

}  // namespace oak
