// The filters of the exams and exam results lists, read by the record reader
// (by keys from an object, by position from an array). Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"

namespace oak {

struct ExamFilters {
  std::optional<std::string> kind;
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
inline constexpr auto kExamFiltersShape =
    record_shape("ExamFilters", field("kind", &ExamFilters::kind), field("status", &ExamFilters::status),
                 field("educationLevel", &ExamFilters::education_level));

struct ExamResultFilters {
  std::optional<std::string> exam_id;
  std::optional<std::string> student_id;
};
inline constexpr auto kExamResultFiltersShape =
    record_shape("ExamResultFilters", field("examId", &ExamResultFilters::exam_id),
                 field("studentId", &ExamResultFilters::student_id));

}  // namespace oak
