#include "school/exams/exams.hpp"

#include <array>
#include <vector>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "record_life/record_life.hpp"
#include "school/academics/name_lookups.hpp"
#include "school/exams/grading.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/school_changes.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 6> kExamKinds = {"ca", "test", "assignment", "midterm", "final", "exam"};
constexpr std::array<std::string_view, 5> kExamStatuses = {"scheduled", "in_progress", "grading", "published",
                                                           "closed"};

constexpr std::array<PayloadField, 5> kExamFields = {{
    {.key = "title", .rule = PayloadRule::trimmed_text, .message = "title is required"},
    {.key = "kind",
     .rule = PayloadRule::one_of,
     .message = "kind must be ca, test, assignment, midterm, final, or exam",
     .values = kExamKinds},
    {.key = "status", .rule = PayloadRule::one_of_or_default, .values = kExamStatuses, .fallback = "scheduled"},
    {.key = "examDate", .rule = PayloadRule::non_empty_text, .message = "examDate is required"},
    {.key = "maxScore", .rule = PayloadRule::number_or_default, .fallback_number = 100},
}};
constexpr std::array<PatchEnumeration, 2> kExamPatch = {{
    {"kind", kExamKinds, "Invalid exam kind"},
    {"status", kExamStatuses, "Invalid exam status"},
}};
constexpr std::array<std::string_view, 6> kExamOptional = {"className", "subjectName", "educationLevel",
                                                           "term",      "notes",       "weight"};

Status derive_exam_keys(const AppState& app, const Caller& caller, const json::object& input, json::object& document) {
  // Only a stored settings document names the term: the defaults the school
  // core answers for a school that never saved would date every exam wrongly.
  // Settings that cannot be read fail the create rather than leave it termless.
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, caller.company_id));
  if (settings) {
    const AcademicTerm term = current_academic_term(&*settings, now_millis());
    document["termId"] = term.id;
    document["termLabel"] = term.label;
  }
  copy_linked_name(app, caller.company_id, input, LinkedRecord::klass, document);
  copy_linked_name(app, caller.company_id, input, LinkedRecord::subject, document);
  return {};
}

// A percentage is taken of an exam's maxScore: a number below the least one
// is refused, so no grade is infinite. On a create a value that is not a
// number stands for 100 (it is stored as 100); a patch that carries one is
// refused, so every stored maxScore is a number graded as it reads.
Status check_max_score(const json::object& document) {
  const std::optional<double> max_score = number_value(document.if_contains("maxScore"));
  if (max_score && !(*max_score >= kLeastMaxScore)) return fail(std::string(kMaxScoreTooSmallText));
  return {};
}

// Both a create and a patch hold the exam's date as a day alone.
Status check_created_exam(const AppState&, const Caller&, const json::object&, json::object& document) {
  OAK_TRY(check_given_date(document, "examDate"));
  return check_max_score(document);
}

Status check_exam_patch(const AppState&, const Caller&, RecordChange, json::object& patch) {
  OAK_TRY(check_given_date(patch, "examDate"));
  if (patch.contains("maxScore") && !number_value(patch.if_contains("maxScore"))) {
    return fail(std::string(kMaxScoreNotANumberText));
  }
  return check_max_score(patch);
}

Status refresh_exam_names(const HeldRecords& held, json::object& merged) {
  refresh_linked_names(held.app, held.caller.company_id, merged);
  return {};
}

// The exam's results go with it, written together with the exam's delete
// (results come after exams in the lock order). A results file that cannot be
// read fails the delete whole: results are never left under a deleted exam.
Status remove_exam_results(const AppState& app, const Caller& caller, std::string_view exam_id) {
  std::vector<std::string> removed;
  return modify_collection(
      app.db_dir(), kSchoolExamResults,
      [&](json::array& results) -> Result<WriteBack> {
        removed.clear();
        keep_documents(results, [&](const json::value& result) {
          if (!belongs_to_org(result, caller.company_id) || !text_field_equals(result, "examId", exam_id)) return true;
          removed.push_back(id_member(result, "_id").value_or(""));
          return false;
        });
        return removed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const std::string& id : removed) queue_delete(app, caller.company_id, kSchoolExamResults, id);
      }});
}

}  // namespace

const RecordKind kExamKind{
    .collection = kSchoolExams,
    .word = "exam",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
    .fields = kExamFields,
    .optional_keys = kExamOptional,
    .patch_enumerations = kExamPatch,
    .prepare = &check_exam_patch,
    .derive = &check_created_exam,
    .derive_stamped = &derive_exam_keys,
    .after_merge = &refresh_exam_names,
    .after_delete = &remove_exam_results,
};

Result<json::array> list_exams(const AppState& app, const Caller& caller, const std::optional<ExamFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kExamKind), filters, sort_by_exam_date_desc, match_exam_filters,
                           &ExamFilters::kind, &ExamFilters::status, &ExamFilters::education_level);
}

Result<json::object> exam_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array exams, list_records(app, caller, kExamKind));
  OAK_ASSIGN_OR_RETURN(json::array results, list_org_documents(app, kSchoolExamResults, caller.company_id));
  json::object stats;
  stats["exams"] = static_cast<std::int64_t>(exams.size());
  stats["upcoming"] = count_with_text(exams, "status", "scheduled") + count_with_text(exams, "status", "in_progress");
  stats["pendingGrading"] = count_with_text(exams, "status", "grading");
  stats["published"] = count_with_text(exams, "status", "published");
  stats["results"] = static_cast<std::int64_t>(results.size());
  return stats;
}

}  // namespace oak
