// Every timetable command checks the module "timetable" and answers the
// envelope.
#include "school/timetable/timetable_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/timetable/timetable.hpp"

namespace oak {

std::span<const CommandSpec> timetable_commands() {
  using namespace row;
  const Access access = module("timetable");
  static const std::vector<CommandSpec> kRows = {
      bind<&list_timetable>("timetable_get_cmd", access, envelope("StoredDocument[]"), app, caller,
                            optional_record<kTimetableFiltersShape>("filters")),
      bind<&timetable_stats>("timetable_get_stats_cmd", access, envelope("TimetableStats"), app, caller),
      bind<&create_of<kSlotKind>>("timetable_create_cmd", access, envelope("StoredDocument"), app, caller,
                                   json_value("input")),
      bind<&update_of<kSlotKind>>("timetable_update_cmd", access, envelope("StoredDocument"), app, caller,
                                   text("slotId"), json_value("input")),
      bind<&delete_of<kSlotKind>>("timetable_delete_cmd", access, envelope("null"), app, caller, text("slotId")),
  };
  return kRows;
}

}  // namespace oak
