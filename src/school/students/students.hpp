// The organisation's students in "school_students": the list, the generated
// student number, and the kind whose life creates, reads, updates and
// deletes them. Thread-safe; every write is one
// read-modify-write of the collection, so nothing written in between is lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "core/app_state.hpp"
#include "record_life/record_life.hpp"

namespace oak {

class CollectionText;

// Ordered by last name then first name; `status` "all" or none keeps all.
// The documents' text as stored.
Result<JsonTextArray> list_students(const AppState& app, std::string_view org_id, std::optional<std::string> status);

// A generated number not held by any of the organisation's `students` (the
// documents, or a read of them that indexes `studentNumber`): call it with
// the collection as read under its lock, so two writers never hand out the
// same number. Fails with "Could not generate a unique student number. Try
// again." when the year's numbers are all taken.
Result<std::string> next_student_number(const json::array& students, std::string_view org_id);
Result<std::string> next_student_number(const CollectionText& students, std::string_view org_id);

// Students: the kind's life creates, reads, updates and deletes them. A
// create builds the student in its fixed key order and takes the class's
// name, level and campus; a number not given is issued inside the hold from
// the index of the held collection. Fails with "Invalid student payload",
// "firstName is required", "lastName is required", "Could not generate a
// unique student number. Try again." or the settings' text; an update with
// "Invalid student patch"; a get, update or delete with "Student not found";
// each with the store's text.
extern const RecordKind kStudentKind;

// Records in the pupil's enrolment history, at the program's time, that a
// graduation mark was set (`graduated`) or taken off: from then on the
// pupil is charged as the mark says, and no earlier term changes. Nothing
// for a student the school does not hold. Fails with the store's text.
Status record_graduation_of(const AppState& app, const Caller& caller, std::string_view student_id, bool graduated);

}  // namespace oak
