// Every subject and structure command checks the module "academics" and
// answers the envelope.
#include "school/academics/academics_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/academics/subjects_and_programmes.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// The rows are built on the first call and kept for the life of the program, so the returned span
// stays valid after the function ends; C++ makes that first build of a local static safe between
// threads.
std::span<const CommandSpec> academics_commands() {
  using namespace row;
  // Names go by position: create, update, delete, then the key that carries the record's id.
  // Swapping two of them still compiles but binds a command to another action.
  static const std::vector<CommandSpec> kRows = module_rows("academics",
      filtered_list<&list_subjects, kSubjectFiltersShape>("academics_get_subjects_cmd"),
      stored_record_rows<kSubjectKind>({"academics_create_subject_cmd", "academics_update_subject_cmd",
                                        "academics_delete_subject_cmd", "subjectId"}),
      filtered_list<&list_programmes, kProgrammeFiltersShape>("academics_get_programmes_cmd"),
      stored_record_rows<kProgrammeKind>({"academics_create_programme_cmd", "academics_update_programme_cmd",
                                          "academics_delete_programme_cmd", "programmeId"}),
      command<&academics_stats>("academics_get_stats_cmd", "AcademicsStats", optional_text("orgId")));
  return kRows;
}

}  // namespace oak
