// Every admissions command checks the module "admissions" and answers the envelope.
#include "school/admissions/admissions_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/admissions/applications.hpp"
#include "school/admissions/enrolment.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> admissions_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      stored_record_rows<kAdmissionKind>(module("admissions"),
          {"admissions_create_cmd", "admissions_update_cmd", "admissions_delete_cmd", "admissionId"}),
      bind<&list_admissions>("admissions_get_cmd", module("admissions"), envelope("StoredDocument[]"), app, caller,
                             optional_record<kAdmissionsFiltersShape>("filters")),
      bind<&admissions_stats>("admissions_get_stats_cmd", module("admissions"), envelope("AdmissionsStats"), app,
                              caller, optional_text("orgId")),
      bind<&enroll_admission>("admissions_enroll_cmd", module("admissions"), envelope("Enrolment"), app, caller,
                              text("admissionId"))
  );
  return kRows;
}

}  // namespace oak
