// Every learning-item command checks the module "lms" and answers the
// envelope.
#include "school/lms/lms_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/input_records.hpp"
#include "school/lms/learning_items.hpp"

namespace oak {

std::span<const CommandSpec> lms_commands() {
  using namespace row;
  const Access access = module("lms");
  static const std::vector<CommandSpec> kRows = {
      bind<&list_learning_items>("lms_get_cmd", access, envelope("StoredDocument[]"), app, caller,
                                 optional_record<kLmsFiltersShape>("filters")),
      bind<&learning_stats>("lms_get_stats_cmd", access, envelope("LmsStats"), app, caller),
      bind<&create_of<kItemKind>>("lms_create_cmd", access, envelope("StoredDocument"), app, caller,
                                  json_value("input")),
      bind<&update_of<kItemKind>>("lms_update_cmd", access, envelope("StoredDocument"), app, caller, text("itemId"),
                                  json_value("input")),
      bind<&delete_of<kItemKind>>("lms_delete_cmd", access, envelope("null"), app, caller, text("itemId")),
  };
  return kRows;
}

}  // namespace oak
