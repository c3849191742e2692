// The organisation's assessments ("school_exams"): list, create, update,
// delete (which takes the exam's results with it) and the exam figures. Each
// takes the caller the access check gave. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "school/exams/exam_filters.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {

// Exams: a create stamps the current term when the school has stored
// settings and copies the class's and subject's names; an update checks a
// patch's kind and status before the file is read and refreshes the names;
// both refuse a numeric maxScore below kLeastMaxScore (kMaxScoreTooSmallText)
// and an examDate that is not a day alone; a patch's maxScore must be a number.
// A delete also removes the exam's results, written together: a results file
// that cannot be read fails the delete with the store's text.
extern const RecordKind kExamKind;


// Filtered by exact kind, status and level texts, the latest `examDate` first.
Result<json::array> list_exams(const AppState& app, const Caller& caller, const std::optional<ExamFilters>& filters);

// {exams, upcoming, pendingGrading, published, results}. Fails with the
// store's text when a file exists but cannot be read.
Result<json::object> exam_stats(const AppState& app, const Caller& caller);

}  // namespace oak
