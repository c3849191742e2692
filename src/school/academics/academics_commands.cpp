// Every subject and structure command checks the module "academics" and
// answers the envelope.
#include "school/academics/academics_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/academics/subjects_and_programmes.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> academics_commands() {
  using namespace row;
  const Access access = module("academics");
  static const std::vector<CommandSpec> kRows = rows_of(
      bind<&list_subjects>("academics_get_subjects_cmd", access, envelope("StoredDocument[]"), app, caller,
                           optional_record<kSubjectFiltersShape>("filters")),
      stored_record_rows<kSubjectKind>(access,
          {"academics_create_subject_cmd", "academics_update_subject_cmd",
           "academics_delete_subject_cmd", "subjectId"}),
      bind<&list_programmes>("academics_get_programmes_cmd", access, envelope("StoredDocument[]"), app, caller,
                             optional_record<kProgrammeFiltersShape>("filters")),
      stored_record_rows<kProgrammeKind>(access,
          {"academics_create_programme_cmd", "academics_update_programme_cmd",
           "academics_delete_programme_cmd", "programmeId"}),
      bind<&academics_stats>("academics_get_stats_cmd", access, envelope("AcademicsStats"), app, caller,
                             optional_text("orgId"))
  );
  return kRows;
}

}  // namespace oak
