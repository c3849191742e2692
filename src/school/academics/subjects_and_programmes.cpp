/*
 * Declares how subjects and academic structure nodes are checked and stored, and answers their
 * lists and figures. The field tables feed two RecordKind values, which the generic record code
 * takes both for the create, update and delete commands and for the reads here. The lists pass
 * those records through a filter and a name ordering. The figures combine both kinds with the
 * organisation's classes, and any failed read ends them without a partial result.
 */
#include "school/academics/subjects_and_programmes.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_life.hpp"
#include "school/academics/name_lookups.hpp"
#include "school/lookups/org_lookup.hpp"
#include "record_life/reading_org.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

// Shared by the create rule and the patch rule for `kind`, so both accept the same four texts. A
// fifth kind also needs the create message below, which spells them out, and a count of its own in
// academics_stats.
constexpr std::array<std::string_view, 4> kStructureKinds = {"faculty", "department", "programme", "course"};

// `name` has a message because its absence is refused; `educationLevel` has a fallback instead, so
// a subject sent without one is stored as "primary".
constexpr std::array<PayloadField, 2> kSubjectFields = {{
    {.key = "name", .rule = PayloadRule::trimmed_text, .message = "name is required"},
    {.key = "educationLevel", .rule = PayloadRule::text_or_default, .fallback = "primary"},
}};
constexpr std::array<std::string_view, 8> kSubjectOptional = {"code",      "department",  "faculty",  "credits",
                                                              "teacherId", "teacherName", "classIds", "notes"};

constexpr std::array<PayloadField, 3> kProgrammeFields = {{
    {.key = "name", .rule = PayloadRule::trimmed_text, .message = "name is required"},
    {.key = "kind",
     .rule = PayloadRule::one_of,
     .message = "kind must be faculty, department, programme, or course",
     .values = kStructureKinds},
    {.key = "educationLevel", .rule = PayloadRule::text_or_default, .fallback = "tertiary"},
}};
// The create rules sit in kProgrammeFields; this entry covers an update that changes `kind`, with
// its own message.
constexpr std::array<PatchEnumeration, 1> kProgrammePatch = {{{"kind", kStructureKinds, "Invalid programme kind"}}};
constexpr std::array<std::string_view, 7> kProgrammeOptional = {"code",     "parentId", "parentName", "credits",
                                                                "duration", "headName", "notes"};

}  // namespace

const RecordKind kSubjectKind{
    .collection = kSchoolSubjects,
    .word = "subject",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
    .fields = kSubjectFields,
    .optional_keys = kSubjectOptional,
};

// Unlike subjects, this kind sets patch_enumerations, since `kind` is the one field here limited
// to a fixed set of texts.
const RecordKind kProgrammeKind{
    .collection = kSchoolProgrammes,
    .word = "programme",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
    .fields = kProgrammeFields,
    .optional_keys = kProgrammeOptional,
    .patch_enumerations = kProgrammePatch,
};

Result<json::array> list_subjects(const AppState& app, const Caller& caller,
                                  const std::optional<SubjectFilters>& filters) {
  return filtered_on_field_in_order(list_records(app, caller, kSubjectKind), filters, sort_by_name_asc,
                                    "educationLevel", &SubjectFilters::education_level);
}

Result<json::array> list_programmes(const AppState& app, const Caller& caller,
                                    const std::optional<ProgrammeFilters>& filters) {
  // The two member pointers tell the matcher which filters to read: kind first, then level.
  return filtered_in_order(list_records(app, caller, kProgrammeKind), filters, sort_by_name_asc,
                           match_programme_filters, &ProgrammeFilters::kind, &ProgrammeFilters::education_level);
}

Result<json::object> academics_stats(const AppState& app, const Caller& caller,
                                     std::optional<std::string_view> org_id) {
  // This is the one place where `org_id` is used. The reads below go by the caller, so without
  // this check a request naming another organisation would be answered with the caller's own
  // figures.
  OAK_TRY(check_reading_org(caller, org_id));
  OAK_ASSIGN_OR_RETURN(json::array subjects, list_records(app, caller, kSubjectKind));
  OAK_ASSIGN_OR_RETURN(json::array nodes, list_records(app, caller, kProgrammeKind));
  // Classes have no RecordKind in this module, so they are read directly, with the organisation id
  // given explicitly.
  OAK_ASSIGN_OR_RETURN(json::array classes, list_org_documents(app, kSchoolClasses, caller.company_id));
  json::object stats;
  // The cast makes the figure a signed JSON integer; size() alone would give an unsigned one.
  stats["subjects"] = static_cast<std::int64_t>(subjects.size());
  stats["classes"] = static_cast<std::int64_t>(classes.size());
  stats["faculties"] = count_with_text(nodes, "kind", "faculty");
  stats["departments"] = count_with_text(nodes, "kind", "department");
  stats["programmes"] = count_with_text(nodes, "kind", "programme");
  stats["courses"] = count_with_text(nodes, "kind", "course");
  // Counts every node whatever its kind. With 2 faculties, 3 departments and 1 node of some other
  // kind it is 6, while the four counts above add up to 5.
  stats["totalStructure"] = static_cast<std::int64_t>(nodes.size());
  return stats;
}

}  // namespace oak
