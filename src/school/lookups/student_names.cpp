/*
 * Copies a student's names and number into records that refer to the student. Both public
 * functions look the student up within the organisation and then write the same three fields, one
 * into a record being built, the other into a patch. The copy is as of the call.
 */
#include "school/lookups/student_names.hpp"

#include "json/json_members.hpp"
#include "platform/text.hpp"
#include "school/lookups/org_lookup.hpp"

namespace oak {

// All three keys are set even when the student lacks a text, so a patch that moves a record to a
// student without a number carries "" over the former student's number.
json::object student_name_fields(const json::object& student) {
  json::object fields;
  fields["studentFirstName"] = text_member(student, "firstName").value_or("");
  fields["studentLastName"] = text_member(student, "lastName").value_or("");
  fields["studentNumber"] = text_member(student, "studentNumber").value_or("");
  return fields;
}

namespace {

std::optional<json::object> lookup_student_names(const AppState& app, std::string_view org_id,
                                                 std::string_view student_id) {
  std::optional<json::object> student = find_org_document(app, kSchoolStudents, org_id, student_id);
  if (!student) return std::nullopt;
  return student_name_fields(*student);
}

}  // namespace

Status attach_student_names(const AppState& app, std::string_view org_id, std::string_view student_id,
                            json::object& record) {
  std::optional<json::object> names = lookup_student_names(app, org_id, student_id);
  if (!names) return fail("Student not found");
  record["studentId"] = student_id;
  for (auto& [key, value] : *names) record[key] = std::move(value);
  return {};
}

Status refresh_student_names(const AppState& app, std::string_view org_id, json::object& patch) {
  // Done before `studentId` is looked at, so a patch that names no student loses these fields too
  // and still succeeds. When the lookup below fails, they are already gone from the patch.
  for (std::string_view key : {"studentFirstName", "studentLastName", "studentNumber"}) patch.erase(key);
  const std::optional<std::string_view> student_id = text_member(patch, "studentId");
  if (!student_id) return {};
  std::optional<json::object> names = lookup_student_names(app, org_id, *student_id);
  if (!names) return fail("Student not found");
  for (auto& [key, value] : *names) patch[key] = std::move(value);
  return {};
}

}  // namespace oak
