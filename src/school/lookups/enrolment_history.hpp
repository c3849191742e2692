// A pupil's enrolment history: the program's own record, in the student's
// `enrollmentHistory`, of each class and status the pupil was in and from
// when, oldest first. Only the program writes it (callers' values are
// dropped); the fee account reads it, never the student's present class or
// status. Pure functions; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

inline constexpr std::string_view kEnrolmentHistoryKey = "enrollmentHistory";

// One entry of the history: from `from` on, the pupil was in the class (none
// when it had none) with the status.
struct EnrolmentStep {
  std::optional<std::string> class_id;
  bool active = false;     // status "active": the only one charged a class fee
  bool graduated = false;  // status "graduated": a graduation mark
  std::int64_t from = 0;
};

// The stored entry {classId, status, from}.
json::object enrolment_entry(const json::value* class_id, std::string_view status, std::string_view from);

// The steps of a stored history, oldest first; entries without a readable
// `from` are skipped.
std::vector<EnrolmentStep> enrolment_steps(const json::value& history);

// When a pupil without a history entered the school: its `enrollmentDate`
// when that is a calendar date, else its `createdAt`.
std::optional<std::string> entered_at_text(std::optional<std::string_view> enrollment_date,
                                           std::optional<std::string_view> created_at);

// The history of a student who has none yet, from what it holds: in its
// class from it entered; one who is not active left at `left_at` when that
// is known, else was never active (recorded as gone).
json::array history_without_one(const json::object& student, std::optional<std::string_view> left_at);

// The history `stored` holds, or the one it would have (history_without_one).
json::array enrolment_history_of(const json::object& stored);

// `history` with the pupil's start at `start`: the step in force then begins
// at it and the earlier ones go (a start moved earlier: the first step begins
// at it).
json::array history_started_at(const json::array& history, std::string_view start);

// Appends to `student` (as patched) the change of class or status from
// `stored` (its history, or the one it would have, taken over), at `now`; one
// made `before_start` of the pupil (dated from that start) replaces the step
// of that time. A change of status away from "graduated" ends the graduation.
void record_enrolment_change(json::object& student, const json::object& stored, std::string_view now,
                             bool before_start = false);

// Appends to `student` a graduation mark (status "graduated") or, when
// `graduated` is false and the last entry is a mark, its unmark (the standing
// it had before the mark), at `now`, and sets the pupil's `status` to match;
// nothing when the history already says so.
void record_graduation_mark(json::object& student, bool graduated, std::string_view now);

}  // namespace oak
