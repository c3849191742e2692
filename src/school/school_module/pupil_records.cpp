/*
 * Carries a pupil's deletion or change of graduation over to the records kept beside it. Each
 * store call that fails ends the function with its error, and nothing here undoes the writes
 * before it.
 */
#include "school/school_module/pupil_records.hpp"

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "school/students/graduation_record.hpp"
#include "store/collection_names.hpp"

namespace oak {

Status remove_pupil_records(const AppState& app, std::string_view org_id, std::string_view student_id) {
  for (std::string_view collection : {kSchoolScholarships, kSchoolGraduation}) {
    OAK_TRY(delete_org_documents_naming(app, collection, org_id, "studentId", student_id));
  }
  return {};
}

Status follow_pupil_standing(const AppState& app, const Caller& caller, std::string_view student_id,
                             bool graduated) {
  const std::string_view org_id = caller.company_id;
  OAK_ASSIGN_OR_RETURN(const json::array records, list_org_documents(app, kSchoolGraduation, org_id));
  bool listed = false;
  for (const json::value& record : records) {
    if (id_member(record, "studentId") != student_id) continue;
    // Set before the id is checked, so a record without a readable `_id` still counts as listed
    // and no second one is created below.
    listed = true;
    const std::optional<std::string> id = id_member(record, "_id");
    const bool listed_graduated = text_member(record, "status") == std::optional<std::string_view>("graduated");
    // A record that already agrees is left untouched; when the graduation ends, so is one with any
    // status other than "graduated".
    if (!id || listed_graduated == graduated) continue;
    const std::string now = now_iso_string();
    json::object changes{{"status", graduated ? "graduated" : "eligible"}, {"updatedAt", now}};
    // A date already on the record stays, so a pupil graduated, unmarked and graduated again keeps
    // the first one.
    if (graduated && !text_member(record, "graduatedAt")) changes["graduatedAt"] = now;
    OAK_TRY(update_org_document(app, kSchoolGraduation, org_id, *id, changes));
  }
  // Only a graduated pupil with no record on the list goes on to get a new one.
  if (!graduated || listed) return {};
  const json::object mark{{"studentId", std::string(student_id)}, {"status", "graduated"}};
  OAK_TRY(create_record(app, caller, kGraduationKind, json::value(mark)));
  return {};
}

}  // namespace oak
