// Every alumni command checks the module "alumni" and answers the envelope.
#include "school/alumni/alumni_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/alumni/alumni_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> alumni_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("alumni",
      filtered_list<&list_alumni, kAlumniFiltersShape>("alumni_get_cmd"),
      stored_record_rows<kAlumniKind>({"alumni_create_cmd", "alumni_update_cmd", "alumni_delete_cmd", "recordId"}),
      command<&alumni_stats>("alumni_get_stats_cmd", "AlumniStats"));
  return kRows;
}

}  // namespace oak
