// Every graduation command checks the module "graduation" and answers the envelope.
#include "school/graduation/graduation_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/graduation/graduation_list.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> graduation_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("graduation",
      filtered_list<&list_graduation, kGraduationFiltersShape>("graduation_get_cmd"),
      stored_record_rows<kGraduationKind>(
          {"graduation_create_cmd", "graduation_update_cmd", "graduation_delete_cmd", "recordId"}),
      command<&graduation_stats>("graduation_get_stats_cmd", "GraduationStats"));
  return kRows;
}

}  // namespace oak
