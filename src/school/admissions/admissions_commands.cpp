// Every admissions command checks the module "admissions" and answers the envelope.
#include "school/admissions/admissions_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/admissions/applications.hpp"
#include "school/admissions/enrolment.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// The span refers to a static vector built once, on the first call, so callers may keep it.
std::span<const CommandSpec> admissions_commands() {
  using namespace row;
  // Each handler is a template argument, bound at compile time, while the command name is plain
  // text. The argument descriptions, such as optional_text("orgId"), stand in the order of the
  // handler's parameters after app and caller.
  static const std::vector<CommandSpec> kRows = module_rows("admissions",
      stored_record_rows<kAdmissionKind>(
          {"admissions_create_cmd", "admissions_update_cmd", "admissions_delete_cmd", "admissionId"}),
      filtered_list<&list_admissions, kAdmissionsFiltersShape>("admissions_get_cmd"),
      command<&admissions_stats>("admissions_get_stats_cmd", "AdmissionsStats", optional_text("orgId")),
      command<&enroll_admission>("admissions_enroll_cmd", "Enrolment", text("admissionId")));
  return kRows;
}

}  // namespace oak
