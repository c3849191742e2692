// Every attendance command checks the module "attendance" and answers the
// envelope. The bulk upsert is one command of the table: its access check
// runs once, also for an empty list.
#include "school/attendance/attendance_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/attendance/attendance_stats.hpp"

namespace oak {

std::span<const CommandSpec> attendance_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("attendance",
      command<&upsert_attendance>("attendance_upsert_cmd", "StoredDocument", json_value("input")),
      commits_in_steps("each entry is saved on its own: the entries before a failing one are kept",
                       command<&bulk_upsert_attendance>("attendance_bulk_upsert_cmd", "SavedCount", list("entries"))),
      command<&delete_of<kAttendanceKind>>("attendance_delete_cmd", "null", text("recordId")),
      filtered_list<&list_attendance, kAttendanceFiltersShape>("attendance_get_cmd"),
      command<&attendance_day_stats>("attendance_get_stats_cmd", "AttendanceDayStats", text("date"),
                                     optional_text("classId")),
      command<&attendance_term_stats_now>("attendance_get_term_stats_cmd", "AttendanceTermStats",
                                          optional_text("classId")));
  return kRows;
}

}  // namespace oak
