/*
 * Builds, updates, lists and counts health records. Writes reach prepare_health through
 * kHealthKind: a create is built anew from its input, and an update has its student names
 * refreshed. Both reads may name an organisation, which list_readable_records receives before any
 * record is filtered or counted.
 */
#include "school/health/health_records.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/clock.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/reading_org.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "school/lookups/student_names.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// Shared by the patch check, the create's fallback and the stats, so a type added here reaches all
// three.
constexpr std::array<std::string_view, 5> kHealthTypes = {"clinic_visit", "immunization", "chronic_condition",
                                                          "medication", "emergency"};
// studentId is not listed, so a patch may name another student.
constexpr std::array<std::string_view, 2> kHealthProtected = {"companyId", "recordedBy"};
constexpr std::array<PatchEnumeration, 1> kHealthPatch = {{{"type", kHealthTypes, "Invalid health record type"}}};

Status build_health_record(const AppState& app, const Caller& caller, json::object& document) {
  const json::object input = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(input, "studentId"));
  const std::optional<std::string> title = trimmed_text(input, "title");
  if (!title) return fail("title is required");
  const json::value* type = input.if_contains("type");
  const std::optional<std::string> record_date = non_empty_text(input, "recordDate");

  // This assignment replaces the whole document, so it must come before the student's names are
  // attached. The required texts are tested earlier, so a payload lacking one fails without a
  // student lookup.
  document = record_ids_of(input);
  OAK_TRY(attach_student_names(app, caller.company_id, student_id, document));
  // An unknown type is not refused on create: "checkup" is stored as "clinic_visit".
  document["type"] = is_text_among(type, kHealthTypes) ? *type : json::value("clinic_visit");
  document["title"] = *title;
  // A missing or empty date becomes today's, so a new record has a date to be ordered by.
  document["recordDate"] = record_date.value_or(today_date_text());
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, input, {"notes", "diagnosis", "treatment", "medication", "allergy", "vaccineName", "dose",
                               "nextDueDate", "severity", "provider"});
  return {};
}

// An update keeps the merged document and only renews the student details copied into it, as the
// patch may have changed the student.
Status prepare_health(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change == RecordChange::created) return build_health_record(app, caller, document);
  return refresh_student_names(app, caller.company_id, document);
}

}  // namespace

const RecordKind kHealthKind{
    .collection = kSchoolHealth,
    .word = "health",
    .not_found_name = "Health record",
    .patch_message = kInvalidPatchText,
    .protected_keys = kHealthProtected,
    .patch_enumerations = kHealthPatch,
    .existence = ExistenceCheck::before_prepare,
    .prepare = &prepare_health,
};

Result<json::array> list_health_records(const AppState& app, const Caller& caller,
                                        const std::optional<HealthFilters>& filters) {
  // The filter's orgId chooses whose records are read; only the student and type are matched
  // against each record.
  return filtered_in_order(list_readable_records(app, caller, kHealthKind, filters ? filters->org_id : std::nullopt),
                           filters, sort_by_record_date_desc, match_health_filters, &HealthFilters::student_id,
                           &HealthFilters::record_type);
}

Result<json::object> health_stats(const AppState& app, const Caller& caller, std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_readable_records(app, caller, kHealthKind, org_id));
  return total_and_counts(records, "type", kHealthTypes);
}

}  // namespace oak
