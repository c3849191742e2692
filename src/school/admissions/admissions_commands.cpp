// Every admissions command checks the module "admissions" and answers the envelope.
#include "school/admissions/admissions_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/admissions/applications.hpp"
#include "school/admissions/enrolment.hpp"

namespace oak {

std::span<const CommandSpec> admissions_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&create_of<kAdmissionKind>>("admissions_create_cmd", module("admissions"), envelope("StoredDocument"), app, caller,
                              json_value("input")),
      bind<&update_of<kAdmissionKind>>("admissions_update_cmd", module("admissions"), envelope("StoredDocument"), app, caller,
                              text("admissionId"), json_value("input")),
      bind<&delete_of<kAdmissionKind>>("admissions_delete_cmd", module("admissions"), envelope("null"), app, caller,
                              text("admissionId")),
      bind<&list_admissions>("admissions_get_cmd", module("admissions"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kAdmissionsFiltersShape>("filters")),
      bind<&admissions_stats>("admissions_get_stats_cmd", module("admissions"), envelope("AdmissionsStats"), app,
                              caller, optional_text("orgId")),
      bind<&enroll_admission>("admissions_enroll_cmd", module("admissions"), envelope("Enrolment"), app, caller,
                              text("admissionId")),
  };
  return kRows;
}

}  // namespace oak
