// Every alumni command checks the module "alumni" and answers the envelope.
#include "school/alumni/alumni_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/alumni/alumni_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> alumni_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_alumni>("alumni_get_cmd", module("alumni"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kAlumniFiltersShape>("filters")),
      stored_record_rows<kAlumniKind>(module("alumni"),
          {"alumni_create_cmd", "alumni_update_cmd", "alumni_delete_cmd", "recordId"}),
      bind<&alumni_stats>("alumni_get_stats_cmd", module("alumni"), envelope("AlumniStats"), app,
                              caller)
  );
  return kRows;
}

}  // namespace oak
