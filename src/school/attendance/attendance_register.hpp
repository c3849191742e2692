// The daily attendance register in "school_attendance": one record per
// student and school day (and per class where one is named) holding present,
// absent, late, excused or any other text. Records are upserted by their
// identity (organisation, student, date and, when the entry names one, the
// class) and never carry an `updatedAt`. Every call works on the caller's
// organisation. Thread-safe; every write is one read-modify-write of the
// collection, then queued.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {

// The filters of the attendance register, read by the record reader (by keys
// from an object, by position from an array).
struct AttendanceFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> date;
  std::optional<std::string> class_id;
  std::optional<std::string> student_id;
};
inline constexpr auto kAttendanceFiltersShape = record_shape(
    "AttendanceFilters", field("orgId", &AttendanceFilters::org_id), field("date", &AttendanceFilters::date),
    field("classId", &AttendanceFilters::class_id), field("studentId", &AttendanceFilters::student_id));

// Changes the record the entry identifies, or appends a new one; gives it as
// stored. `studentId` and `classId` are read as ids (a text or {"$oid"},
// trimmed, an ObjectId's digits in lower case; a blank class is none), so one
// pupil's mark for a day and class is one record whatever the spelling.
// Fails with "Invalid attendance payload", "studentId is required", "date is
// required", "Student not found" (no pupil of the school has the id; before
// the register is read) or the store's text.
Result<json::object> upsert_attendance(const AppState& app, const Caller& caller, const json::value& input);

// The entries in order, with one read and one write of the register:
// {count} of the records stored (an entry repeated changes one record). The first entry that fails ends the call with its text; the
// entries before it stay stored, the ones after it are not looked at.
Result<json::object> bulk_upsert_attendance(const AppState& app, const Caller& caller, const json::array& entries);

// The register's record kind, bound by the delete row (the upserts above
// write the records). Texts: "Attendance record not found"; the store's text.
extern const RecordKind kAttendanceKind;

// Greatest `date` first, equal dates in stored order. Fails with "Cannot
// access another organization" or the store's text.
Result<json::array> list_attendance(const AppState& app, const Caller& caller,
                                    const std::optional<AttendanceFilters>& filters);

// The organisation's records whose `date`, `classId` and `studentId` equal the
// given texts, in stored order.
Result<json::array> attendance_matching(const AppState& app, const Caller& caller, const AttendanceFilters& filters);

}  // namespace oak
