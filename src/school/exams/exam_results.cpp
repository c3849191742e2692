#include "school/exams/exam_results.hpp"

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "store_util/record_life.hpp"
#include "school/exams/exams.hpp"
#include "school/exams/grading.hpp"
#include "json/json_members.hpp"
#include "school/students/org_lookup.hpp"
#include "store_util/record_fields.hpp"
#include "store_util/school_changes.hpp"
#include "school/students/student_names.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

// A result copies its student's names and the class the student sits in.
struct ExamStudent {
  json::object names;
  std::optional<std::string> class_id;
};

std::optional<ExamStudent> lookup_exam_student(const AppState& app, std::string_view org_id,
                                               std::string_view student_id) {
  std::optional<json::object> student = find_org_document(app, kSchoolStudents, org_id, student_id);
  if (!student) return std::nullopt;
  std::optional<std::string_view> class_id = text_member(*student, "classId");
  return ExamStudent{student_name_fields(*student), class_id ? std::optional<std::string>(*class_id) : std::nullopt};
}

bool result_matches_exam_student(std::string_view org_id, std::string_view exam_id, std::string_view student_id,
                                 const json::value& document) {
  return belongs_to_org(document, org_id) && text_field_equals(document, "examId", exam_id) &&
         text_field_equals(document, "studentId", student_id);
}

}  // namespace

// Results are written by the upsert below, not by the generic create: the
// kind gives them their list and their delete.
const RecordKind kResultKind{
    .collection = kSchoolExamResults,
    .word = "result",
    .patch_message = "Invalid patch",
    .shape = CreateShape::from_fields,
};

Result<json::array> list_exam_results(const AppState& app, const Caller& caller,
                                      const std::optional<ExamResultFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kResultKind), filters, sort_by_student_last_name_asc,
                           [](const ExamResultFilters& filter, const json::value& result) {
                             return match_exam_result_filters(filter.exam_id, filter.student_id, result);
                           });
}

Result<json::object> upsert_exam_result(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid result payload");
  const json::object& input = value.get_object();
  const std::optional<std::string> exam_id = non_empty_text(input, "examId");
  if (!exam_id) return fail("examId is required");
  const std::optional<std::string> student_id = non_empty_text(input, "studentId");
  if (!student_id) return fail("studentId is required");
  const json::value* score_value = input.if_contains("score");
  if (score_value == nullptr || !score_value->is_number()) return fail("score is required");
  const double score = score_value->to_number<double>();

  OAK_ASSIGN_OR_RETURN(json::array exams, list_org_documents(app, kSchoolExams, caller.company_id));
  const json::value* exam = find_by_id(exams, *exam_id);
  if (exam == nullptr || !exam->is_object()) return fail("Exam not found");
  const json::value* exam_max = exam->get_object().if_contains("maxScore");
  const double max_score = number_value(exam_max).value_or(100.0);
  const std::string exam_title(text_member(*exam, "title").value_or(""));

  const std::optional<ExamStudent> student = lookup_exam_student(app, caller.company_id, *student_id);
  if (!student) return fail("Student not found");

  const json::value* given_grade = input.if_contains("grade");
  std::string grade;
  if (given_grade != nullptr && given_grade->is_string()) {
    grade = given_grade->get_string();
  } else {
    OAK_ASSIGN_OR_RETURN(grade, grade_for_score(app, caller.company_id, score, max_score));
  }
  const json::value* remarks = input.if_contains("remarks");

  json::object stored;
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolExamResults,
      [&](json::array& results) -> Result<WriteBack> {
        for (json::value& existing : results) {
          if (!existing.is_object() || !result_matches_exam_student(caller.company_id, *exam_id, *student_id, existing)) {
            continue;
          }
          json::object& result = existing.get_object();
          result["score"] = score;
          result["grade"] = grade;
          result["maxScore"] = max_score;
          result["examTitle"] = exam_title;
          for (const auto& [key, value] : student->names) result[key] = value;
          if (student->class_id) result["classId"] = *student->class_id;
          if (remarks != nullptr) result["remarks"] = *remarks;
          result["updatedAt"] = now_iso_string();
          stored = result;
          return WriteBack::yes;
        }
        stored = json::object();
        stored["_id"] = new_random_id();
        stored["orgId"] = caller.company_id;
        stored["examId"] = *exam_id;
        stored["examTitle"] = exam_title;
        stored["studentId"] = *student_id;
        for (const auto& [key, value] : student->names) stored[key] = value;
        stored["score"] = score;
        stored["maxScore"] = max_score;
        stored["grade"] = grade;
        stored["recordedBy"] = caller.user_id;
        stored["createdAt"] = now_iso_string();
        stored["updatedAt"] = now_iso_string();
        if (student->class_id) stored["classId"] = *student->class_id;
        if (remarks != nullptr && !remarks->is_null()) stored["remarks"] = *remarks;
        results.emplace_back(stored);
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolExamResults, stored); }}));
  return stored;
}

}  // namespace oak
