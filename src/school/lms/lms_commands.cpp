// Every learning-item command checks the module "lms" and answers the
// envelope.
#include "school/lms/lms_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/lms/learning_items.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> lms_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("lms",
      filtered_list<&list_learning_items, kLmsFiltersShape>("lms_get_cmd"),
      command<&learning_stats>("lms_get_stats_cmd", "LmsStats"),
      stored_record_rows<kItemKind>({"lms_create_cmd", "lms_update_cmd", "lms_delete_cmd", "itemId"}));
  return kRows;
}

}  // namespace oak
