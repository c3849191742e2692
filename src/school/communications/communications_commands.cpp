// Every communications command checks the module "communications" and answers the envelope.
#include "school/communications/communications_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/communications/communications_records.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> communications_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_communications>("communications_get_cmd", module("communications"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kCommunicationsFiltersShape>("filters")),
      stored_record_rows<kCommunicationKind>(module("communications"),
          {"communications_create_cmd", "communications_update_cmd", "communications_delete_cmd", "recordId"}),
      bind<&communications_stats>("communications_get_stats_cmd", module("communications"), envelope("CommunicationsStats"), app,
                              caller)
  );
  return kRows;
}

}  // namespace oak
