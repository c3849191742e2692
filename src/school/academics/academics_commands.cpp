// Every subject and structure command checks the module "academics" and
// answers the envelope.
#include "school/academics/academics_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "lists/input_records.hpp"
#include "school/academics/subjects_and_programmes.hpp"

namespace oak {

std::span<const CommandSpec> academics_commands() {
  using namespace row;
  const Access access = module("academics");
  static const std::vector<CommandSpec> kRows = {
      bind<&list_subjects>("academics_get_subjects_cmd", access, envelope("StoredDocument[]"), app, caller,
                           optional_record<kSubjectFiltersShape>("filters")),
      bind<&create_of<kSubjectKind>>("academics_create_subject_cmd", access, envelope("StoredDocument"), app, caller,
                            json_value("input")),
      bind<&update_of<kSubjectKind>>("academics_update_subject_cmd", access, envelope("StoredDocument"), app, caller,
                            text("subjectId"), json_value("input")),
      bind<&delete_of<kSubjectKind>>("academics_delete_subject_cmd", access, envelope("null"), app, caller, text("subjectId")),
      bind<&list_programmes>("academics_get_programmes_cmd", access, envelope("StoredDocument[]"), app, caller,
                             optional_record<kProgrammeFiltersShape>("filters")),
      bind<&create_of<kProgrammeKind>>("academics_create_programme_cmd", access, envelope("StoredDocument"), app, caller,
                              json_value("input")),
      bind<&update_of<kProgrammeKind>>("academics_update_programme_cmd", access, envelope("StoredDocument"), app, caller,
                              text("programmeId"), json_value("input")),
      bind<&delete_of<kProgrammeKind>>("academics_delete_programme_cmd", access, envelope("null"), app, caller,
                              text("programmeId")),
      bind<&academics_stats>("academics_get_stats_cmd", access, envelope("AcademicsStats"), app, caller,
                             optional_text("orgId")),
  };
  return kRows;
}

}  // namespace oak
