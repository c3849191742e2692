// Every timetable command checks the module "timetable" and answers the
// envelope.
#include "school/timetable/timetable_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/timetable/timetable.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> timetable_commands() {
  using namespace row;
  const Access access = module("timetable");
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_timetable>("timetable_get_cmd", access, envelope("StoredDocument[]"), app, caller,
                            optional_record<kTimetableFiltersShape>("filters")),
      bind<&timetable_stats>("timetable_get_stats_cmd", access, envelope("TimetableStats"), app, caller),
      stored_record_rows<kSlotKind>(access,
          {"timetable_create_cmd", "timetable_update_cmd", "timetable_delete_cmd", "slotId"})
  );
  return kRows;
}

}  // namespace oak
