// Every timetable command checks the module "timetable" and answers the
// envelope.
#include "school/timetable/timetable_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/timetable/timetable.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> timetable_commands() {
  using namespace row;
  // Built on the first call and kept until the program ends, so the returned span never points at
  // a dead vector; the language initialises a local static once even when several threads arrive
  // here together.
  static const std::vector<CommandSpec> kRows = module_rows("timetable",
      filtered_list<&list_timetable, kTimetableFiltersShape>("timetable_get_cmd"),
      command<&timetable_stats>("timetable_get_stats_cmd", "TimetableStats"),
      stored_record_rows<kSlotKind>(
          {"timetable_create_cmd", "timetable_update_cmd", "timetable_delete_cmd", "slotId"}));
  return kRows;
}

}  // namespace oak
