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
inline const RecordShape<ExamFilters, 3> kExamFiltersShape{
    "ExamFilters",
    {{{"kind", FieldType::optional_text, &ExamFilters::kind},
      {"status", FieldType::optional_text, &ExamFilters::status},
      {"educationLevel", FieldType::optional_text, &ExamFilters::education_level}}}};

struct ExamResultFilters {
  std::optional<std::string> exam_id;
  std::optional<std::string> student_id;
};
inline const RecordShape<ExamResultFilters, 2> kExamResultFiltersShape{
    "ExamResultFilters",
    {{{"examId", FieldType::optional_text, &ExamResultFilters::exam_id},
      {"studentId", FieldType::optional_text, &ExamResultFilters::student_id}}}};

}  // namespace oak
