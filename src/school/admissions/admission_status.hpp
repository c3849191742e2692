// The steps an application's status may take by update: "pending",
// "interview", "waitlisted", "accepted" and "rejected" move among each other
// by a fixed table, only enrolment leads to "enrolled", and "enrolled" is
// final. Pure; thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// Passes or fails with "Enrolled applications cannot change status", "Use
// enrol to create a student record from an accepted application" or "Cannot
// change status from <current> to <requested>".
Status check_admission_status_change(std::string_view current, std::string_view requested);

// The rule for a patch of a stored application (a missing or non-text stored
// status counts as "pending"). A patch without `status` passes; on an
// enrolled application any `status` but the text "enrolled" fails, so a null
// or a number cannot reopen it either; otherwise a text status follows the
// table and any other value is not judged.
Status check_status_patch(const json::object& application, const json::object& patch);

}  // namespace oak
