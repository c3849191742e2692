#include "school/exams/exam_results.hpp"

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_life.hpp"
#include "school/exams/exams.hpp"
#include "school/exams/grading.hpp"
#include "json/json_members.hpp"
#include "school/lookups/org_lookup.hpp"
#include "record_life/record_fields.hpp"
#include "org_documents/school_changes.hpp"
#include "school/lookups/student_names.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "sync/engine/natural_splits.hpp"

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

// What one upsert writes: the score against its exam, graded.
struct ScoreToWrite {
  std::string_view exam_id;
  std::string_view student_id;
  std::string_view exam_title;
  double max_score;
  double score;
  std::string_view grade;
  const json::value* remarks;  // null when the input has none
};

// Replaces the result of the exam and student in place, or appends a new one;
// `stored` is the result as written.
Status write_result(const AppState& app, const Caller& caller, const ScoreToWrite& write, const ExamStudent& student,
                    json::object& stored) {
  bool made = false;
  return modify_collection(
      app.db_dir(), kSchoolExamResults,
      [&](json::array& results) -> Result<WriteBack> {
        made = false;
        for (json::value& existing : results) {
          if (!existing.is_object() ||
              !result_matches_exam_student(caller.company_id, write.exam_id, write.student_id, existing)) {
            continue;
          }
          json::object& result = existing.get_object();
          result["score"] = write.score;
          result["grade"] = write.grade;
          result["maxScore"] = write.max_score;
          result["examTitle"] = write.exam_title;
          for (const auto& [key, value] : student.names) result[key] = value;
          if (student.class_id) result["classId"] = *student.class_id;
          if (write.remarks != nullptr) result["remarks"] = *write.remarks;
          result["updatedAt"] = now_iso_string();
          stored = result;
          return WriteBack::yes;
        }
        stored = json::object();
        stored["_id"] = nullptr;  // first among the members; given below
        stored["orgId"] = caller.company_id;
        stored["examId"] = write.exam_id;
        stored["examTitle"] = write.exam_title;
        stored["studentId"] = write.student_id;
        // One result per exam and pupil: the id every device gives it.
        stored["_id"] = natural_or_new_id(kSchoolExamResults, stored, caller.company_id);
        for (const auto& [key, value] : student.names) stored[key] = value;
        stored["score"] = write.score;
        stored["maxScore"] = write.max_score;
        stored["grade"] = write.grade;
        stored["recordedBy"] = caller.user_id;
        stored["createdAt"] = now_iso_string();
        stored["updatedAt"] = now_iso_string();
        if (student.class_id) stored["classId"] = *student.class_id;
        if (write.remarks != nullptr && !write.remarks->is_null()) stored["remarks"] = *write.remarks;
        results.emplace_back(stored);
        made = true;
        return WriteBack::yes;
      },
      {.after_write = [&] {
        queue_upsert(app, caller.company_id, kSchoolExamResults, stored);
        // A result deleted and entered again has its id again: it is a new result.
        if (made) {
          const std::string id(stored.at("_id").as_string());
          revive_remade_records(app.db_dir(), caller.company_id, kSchoolExamResults, std::span(&id, 1));
        }
      }});
}

// The exams are held by `_id` alone: only the exam a result names is made a value.
constexpr std::string_view kExamIdField[] = {"_id"};

}  // namespace

// Results are written by the upsert below, not by the generic create: the
// kind gives them their list and their delete.
const RecordKind kResultKind{
    .collection = kSchoolExamResults,
    .word = "result",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
};

Result<json::array> list_exam_results(const AppState& app, const Caller& caller,
                                      const std::optional<ExamResultFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kResultKind), filters, sort_by_student_last_name_asc,
                           match_exam_result_filters, &ExamResultFilters::exam_id, &ExamResultFilters::student_id);
}

Result<json::object> upsert_exam_result(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid result payload");
  const json::object& input = value.get_object();
  OAK_ASSIGN_OR_RETURN(const std::string exam_id, required_text(input, "examId"));
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(input, "studentId"));
  const json::value* score_value = input.if_contains("score");
  if (score_value == nullptr || !score_value->is_number()) return fail("score is required");
  const double score = score_value->to_number<double>();

  // Looked up before the exams are held; a missing student is reported after
  // the exam's test.
  const std::optional<ExamStudent> student = lookup_exam_student(app, caller.company_id, student_id);
  const json::value* remarks = input.if_contains("remarks");

  // The result is written while its exam is held: a delete of the exam takes
  // its results inside the same hold, so no result outlives its exam.
  json::object stored;
  OAK_TRY(modify_collection(
      app.db_dir(), kSchoolExams, kExamIdField,
      [&](const CollectionText& exams, DocumentEdits&) -> Result<WriteBack> {
        const std::optional<std::size_t> position = org_position_by_id(exams, caller.company_id, exam_id);
        if (!position) return fail("Exam not found");
        const json::value exam = exams.document(*position);
        if (!exam.is_object()) return fail("Exam not found");
        // A missing maximum is the create's 100; a stored one that is not a
        // number (old data, a sync) grades nothing until the exam is mended.
        const json::value* stored_max = exam.get_object().if_contains("maxScore");
        const bool max_given = stored_max != nullptr && !stored_max->is_null();
        if (max_given && !number_value(stored_max)) return fail(std::string(kMaxScoreNotANumberText));
        const double max_score = max_given ? *number_value(stored_max) : 100.0;
        const std::string exam_title(text_member(exam, "title").value_or(""));
        if (!student) return fail("Student not found");
        if (!has_finite_percentage(score, max_score)) return fail(std::string(kScoreOutOfRangeText));
        if (!is_score_within_maximum(score, max_score)) return fail(std::string(kScoreNotWithinMaximumText));
        const json::value* given_grade = input.if_contains("grade");
        std::string grade;
        if (given_grade != nullptr && given_grade->is_string()) {
          grade = given_grade->get_string();
        } else {
          OAK_ASSIGN_OR_RETURN(grade, grade_for_score(app, caller.company_id, score, max_score));
        }
        OAK_TRY(write_result(app, caller, {exam_id, student_id, exam_title, max_score, score, grade, remarks}, *student,
                             stored));
        return WriteBack::no;
      }));
  return stored;
}

}  // namespace oak
