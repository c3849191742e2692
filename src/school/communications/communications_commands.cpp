// Every communications command checks the module "communications" and answers the envelope.
#include "school/communications/communications_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/communications/communications_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> communications_commands() {
  using namespace row;
  // Built on the first call and kept for the rest of the run. It must stay static because the
  // returned span points into it; a local vector would leave the caller with a dangling view as
  // soon as the function returned.
  static const std::vector<CommandSpec> kRows = module_rows("communications",
      filtered_list<&list_communications, kCommunicationsFiltersShape>("communications_get_cmd"),
      stored_record_rows<kCommunicationKind>(
          {"communications_create_cmd", "communications_update_cmd", "communications_delete_cmd", "recordId"}),
      command<&communications_stats>("communications_get_stats_cmd", "CommunicationsStats"));
  return kRows;
}

}  // namespace oak
