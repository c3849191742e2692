// The names and number of one of the organisation's students, as the records
// kept against a student (invoices, incidents, health and gate records) copy
// them. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "platform/text.hpp"

namespace oak {

// First and last name joined by one blank and trimmed; none when empty.
template <MemberReader Student>
std::optional<std::string> student_display_name(const Student& student) {
  std::string name = std::string(student.text("firstName").value_or("")) + " " +
                     std::string(student.text("lastName").value_or(""));
  std::string trimmed = trim_if_valid_utf8(name);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}
inline std::optional<std::string> student_display_name(const json::object& student) {
  return student_display_name(ValueMembers(student));
}

// {studentFirstName, studentLastName, studentNumber}: the student's texts, ""
// where the student has no text.
json::object student_name_fields(const json::object& student);

// For a record being built against a student: sets `studentId` and then the
// fields of the organisation's student whose `_id` (text or "$oid") is
// `student_id`. Fails with "Student not found", leaving `record` unchanged,
// when there is no such student, the student belongs to another organisation
// or the students cannot be read.
Status attach_student_names(const AppState& app, std::string_view org_id, std::string_view student_id,
                            json::object& record);

// For a patch of a record kept against a student: drops the copied name
// fields the patch carries (they are never taken from a page) and, when the
// patch names a `studentId` text, appends that student's fields. Fails with
// "Student not found" when no student of the organisation has that id.
Status refresh_student_names(const AppState& app, std::string_view org_id, json::object& patch);

}  // namespace oak
