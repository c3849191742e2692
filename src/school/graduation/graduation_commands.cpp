// Every graduation command checks the module "graduation" and answers the envelope.
#include "school/graduation/graduation_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/graduation/graduation_list.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> graduation_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_graduation>("graduation_get_cmd", module("graduation"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kGraduationFiltersShape>("filters")),
      stored_record_rows<kGraduationKind>(module("graduation"),
          {"graduation_create_cmd", "graduation_update_cmd", "graduation_delete_cmd", "recordId"}),
      bind<&graduation_stats>("graduation_get_stats_cmd", module("graduation"), envelope("GraduationStats"), app,
                              caller)
  );
  return kRows;
}

}  // namespace oak
