// The student fields that fee invoices and scholarships copy from the student
// they are billed to, taken once when the record is created. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// {studentFirstName, studentLastName, studentNumber} (texts, "" when the
// student has none), then classId and className only when the student has the
// keys (copied as stored, null included).
json::object fee_student_fields(const json::object& student);

// The fields of the organisation's student `student_id` (its `_id` as text or
// "$oid"); none when there is no such student or the students cannot be read.
std::optional<json::object> lookup_fee_student(const AppState& app, std::string_view org_id,
                                               std::string_view student_id);

}  // namespace oak
