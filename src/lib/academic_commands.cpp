/*
 * Joins the command rows of four school areas into one list, in the order named. The list is built
 * on the first call and kept for good, so the returned span stays valid.
 */
#include "lib/academic_commands.hpp"

#include <vector>

#include "school/academics/academics_commands.hpp"
#include "school/exams/exam_commands.hpp"
#include "school/lms/lms_commands.hpp"
#include "school/timetable/timetable_commands.hpp"

namespace oak {

std::span<const CommandSpec> academic_commands() {
  static const std::vector<CommandSpec> kRows = [] {
    std::vector<CommandSpec> rows;
    for (auto part : {academics_commands(), exam_commands(), timetable_commands(), lms_commands()}) {
      rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
  }();
  return kRows;
}

}  // namespace oak
