// Every communications command checks the module "communications" and answers the envelope.
#include "school/communications/communications_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/input_records.hpp"
#include "school/communications/communications_records.hpp"

namespace oak {

std::span<const CommandSpec> communications_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_communications>("communications_get_cmd", module("communications"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kCommunicationsFiltersShape>("filters")),
      bind<&create_of<kCommunicationKind>>("communications_create_cmd", module("communications"), envelope("StoredDocument"), app, caller,
                               json_value("input")),
      bind<&update_of<kCommunicationKind>>("communications_update_cmd", module("communications"), envelope("StoredDocument"), app, caller,
                               text("recordId"), json_value("input")),
      bind<&delete_of<kCommunicationKind>>("communications_delete_cmd", module("communications"), envelope("null"), app, caller,
                               text("recordId")),
      bind<&communications_stats>("communications_get_stats_cmd", module("communications"), envelope("CommunicationsStats"), app,
                              caller),
  };
  return kRows;
}

}  // namespace oak
