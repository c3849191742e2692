// Every graduation command checks the module "graduation" and answers the envelope.
#include "school/graduation/graduation_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "json/json_members.hpp"
#include "school/fees/invoice_payments.hpp"
#include "school/graduation/graduation_list.hpp"
#include "school/students/students.hpp"

namespace oak {
namespace {

// A graduation mark decides from when its pupil is charged no class fee: a
// change of the list is recorded in the pupil's enrolment history as it
// happens (a delete unmarks) and writes the pupil's invoices again, in the
// same commit.
template <class Record>
Status refigure_pupil_of(const AppState& app, const Caller& caller, const Record& record, bool deleted = false) {
  const std::optional<std::string> student_id = id_member(record, "studentId");
  if (!student_id) return {};
  const bool graduated = !deleted && text_member(record, "status") == std::optional<std::string_view>("graduated");
  OAK_TRY(record_graduation_of(app, caller, *student_id, graduated));
  return rederive_invoice_payments(app, caller.company_id, *student_id);
}

Result<json::object> create_mark(const AppState& app, const Caller& caller, const json::value& input) {
  OAK_ASSIGN_OR_RETURN(json::object stored, create_record(app, caller, kGraduationKind, input));
  OAK_TRY(refigure_pupil_of(app, caller, stored));
  return stored;
}

// An edit that leaves the record graduated as it was (or not graduated)
// changes no charge: the pupil's history keeps the mark as it stands, also
// one the previous release made, which the record's own date keeps.
Result<json::value> update_mark(const AppState& app, const Caller& caller, std::string_view id,
                                const json::value& patch) {
  const json::value before = find_record(app, caller, kGraduationKind, id);
  OAK_ASSIGN_OR_RETURN(json::value stored, update_record(app, caller, kGraduationKind, id, patch));
  const auto graduated = [](const json::value& record) {
    return text_member(record, "status") == std::optional<std::string_view>("graduated");
  };
  if (before.is_object() && graduated(before) == graduated(stored)) return stored;
  OAK_TRY(refigure_pupil_of(app, caller, stored));
  return stored;
}

Status delete_mark(const AppState& app, const Caller& caller, std::string_view id) {
  const json::value record = find_record(app, caller, kGraduationKind, id);
  OAK_TRY(delete_record(app, caller, kGraduationKind, id));
  return refigure_pupil_of(app, caller, record, /*deleted=*/true);
}

}  // namespace

std::span<const CommandSpec> graduation_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = module_rows("graduation",
      filtered_list<&list_graduation, kGraduationFiltersShape>("graduation_get_cmd"),
      command<&create_mark>("graduation_create_cmd", "StoredDocument", json_value("input")),
      command<&update_mark>("graduation_update_cmd", "StoredDocument", text("recordId"), json_value("input")),
      command<&delete_mark>("graduation_delete_cmd", "null", text("recordId")),
      command<&graduation_stats>("graduation_get_stats_cmd", "GraduationStats"));
  return kRows;
}

}  // namespace oak
