// Students' scores ("school_exam_results"): at most one result per
// organisation, exam and student, graded when it is written. Each takes the
// caller the access check gave. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "school/exams/exam_filters.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// Results: written by upsert_exam_result; the kind gives their list and delete.
extern const RecordKind kResultKind;

// Filtered by exact exam and student ids, by student last name.
Result<json::array> list_exam_results(const AppState& app, const Caller& caller,
                                      const std::optional<ExamResultFilters>& filters);

// Not the record life's create: one result per exam and student, found by
// those two, not by id. Writes the score of `input` {examId, studentId,
// score, grade?, remarks?}: replaces the result of that exam and student in
// place, or appends a new one; gives it as stored. The result is written
// while its exam is held, so an exam deleted meanwhile leaves no result.
// Fails with "Invalid result payload", "examId is required", "studentId is
// required", "score is required", "Exam not found", "Student not found",
// "score is out of range" (a score or a percentage of the exam's maxScore
// that is not finite), "score must be between 0 and the exam's maxScore" or
// the store's text; nothing is written then.
Result<json::object> upsert_exam_result(const AppState& app, const Caller& caller, const json::value& input);

}  // namespace oak
