// Every attendance command checks the module "attendance" and answers the
// envelope. The bulk upsert is one command of the table: its access check
// runs once, also for an empty list.
#include "school/attendance/attendance_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/attendance/attendance_stats.hpp"

namespace oak {

std::span<const CommandSpec> attendance_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&upsert_attendance>("attendance_upsert_cmd", module("attendance"), envelope("StoredDocument"), app, caller,
                               json_value("input")),
      commits_in_steps("each entry is saved on its own: the entries before a failing one are kept",
                       bind<&bulk_upsert_attendance>("attendance_bulk_upsert_cmd", module("attendance"),
                                                     envelope("SavedCount"), app, caller, list("entries"))),
      bind<&delete_of<kAttendanceKind>>("attendance_delete_cmd", module("attendance"), envelope("null"), app, caller,
                               text("recordId")),
      bind<&list_attendance>("attendance_get_cmd", module("attendance"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kAttendanceFiltersShape>("filters")),
      bind<&attendance_day_stats>("attendance_get_stats_cmd", module("attendance"), envelope("AttendanceDayStats"),
                                  app, caller, text("date"), optional_text("classId")),
      bind<&attendance_term_stats_now>("attendance_get_term_stats_cmd", module("attendance"),
                                       envelope("AttendanceTermStats"), app, caller, optional_text("classId")),
  };
  return kRows;
}

}  // namespace oak
