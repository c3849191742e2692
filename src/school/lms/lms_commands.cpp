// Every learning-item command checks the module "lms" and answers the
// envelope.
#include "school/lms/lms_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/lms/learning_items.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> lms_commands() {
  using namespace row;
  const Access access = module("lms");
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_learning_items>("lms_get_cmd", access, envelope("StoredDocument[]"), app, caller,
                                 optional_record<kLmsFiltersShape>("filters")),
      bind<&learning_stats>("lms_get_stats_cmd", access, envelope("LmsStats"), app, caller),
      stored_record_rows<kItemKind>(access, {"lms_create_cmd", "lms_update_cmd", "lms_delete_cmd", "itemId"})
  );
  return kRows;
}

}  // namespace oak
