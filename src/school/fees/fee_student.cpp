/*
 * Picks the name and class fields off a student's document, either one already in hand or one
 * found by id within the organisation.
 */
#include "school/fees/fee_student.hpp"

#include "json/json_members.hpp"
#include "school/lookups/org_lookup.hpp"
#include "school/lookups/student_names.hpp"

namespace oak {

json::object fee_student_fields(const json::object& student) {
  json::object fields = student_name_fields(student);
  for (std::string_view key : {"classId", "className"}) {
    // A missing key stays missing, so it can be told from a class stored as null.
    if (const json::value* value = student.if_contains(key)) fields[key] = *value;
  }
  return fields;
}

std::optional<json::object> lookup_fee_student(const AppState& app, std::string_view org_id,
                                               std::string_view student_id) {
  std::optional<json::object> student = find_org_document(app, kSchoolStudents, org_id, student_id);
  if (!student) return std::nullopt;
  return fee_student_fields(*student);
}

}  // namespace oak
