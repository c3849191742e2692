/*
 * Builds and checks discipline incidents, and reads them back as a filtered list or as figures.
 * kDisciplineKind hands prepare_incident to the shared record code; a creation goes on to
 * build_incident, while other changes get the choice checks and a refresh of the student names.
 * The list and the figures both start from list_readable_records with that kind, so they read
 * under one access rule. The table of types serves the checks and the counts alike, so a type
 * added there enters both.
 */
#include "school/discipline/discipline_records.hpp"

#include <array>
#include <cstdint>

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "school/discipline/behaviour_points.hpp"
#include "record_life/reading_org.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "school/lookups/student_names.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 7> kIncidentTypes = {
    "warning", "detention", "suspension", "expulsion", "behavior_points", "parent_meeting", "commendation"};
constexpr std::array<std::string_view, 3> kIncidentStatuses = {"open", "resolved", "appealed"};
constexpr std::array<std::string_view, 4> kIncidentSeverities = {"low", "medium", "high", "critical"};
constexpr std::array<std::string_view, 2> kDisciplineProtected = {"companyId", "recordedBy"};

// An enumerated field: a text must be one of the values; any other JSON
// value is left to the caller.
struct IncidentChoice {
  std::string_view key;
  std::span<const std::string_view> values;
  std::string_view fallback;  // what a create stores when no text is given
  std::string_view refusal;
};
constexpr IncidentChoice kIncidentChoices[] = {
    {"type", kIncidentTypes, "warning", "Invalid incident type"},
    {"status", kIncidentStatuses, "open", "Invalid status"},
    {"severity", kIncidentSeverities, "medium", "Invalid severity"},
};

// An absent key or a value that is not text passes: severity "urgent" is refused, but severity 3
// is let through and a create then stores "medium".
Status check_choices(const json::object& input) {
  for (const IncidentChoice& choice : kIncidentChoices) {
    const json::value* given = input.if_contains(choice.key);
    if (given != nullptr && given->is_string() && !is_text_among(given, choice.values)) {
      return fail(std::string(choice.refusal));
    }
  }
  return {};
}

Status build_incident(const AppState& app, const Caller& caller, json::object& document) {
  const json::object input = std::move(document);
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(input, "studentId"));
  const std::optional<std::string> description = trimmed_text(input, "description");
  if (!description) return fail("description is required");
  const std::string incident_date = non_empty_text(input, "incidentDate").value_or(today_date_text());
  OAK_TRY(check_choices(input));

  // The document is both input and output, so the input was moved out above and the record starts
  // afresh here. An input key that no step below reads or copies is dropped.
  document = record_ids_of(input);
  OAK_TRY(attach_student_names(app, caller.company_id, student_id, document));
  document["incidentDate"] = incident_date;
  for (const IncidentChoice& choice : kIncidentChoices) {
    document[choice.key] = text_member_or(input, choice.key, choice.fallback);
  }
  document["description"] = *description;
  const std::string_view type = document.at("type").get_string();
  // A usable integer in the input wins over the default of the type. A suspension without points
  // gets -5, one with 3 keeps 3, and one with 2.5 falls back to -5.
  document["points"] = points_value(input.if_contains("points")).value_or(default_points_of(type).value_or(0));
  const json::value* notified = input.if_contains("parentNotified");
  // Only a JSON true counts; the text "true" or the number 1 stores false.
  document["parentNotified"] = notified != nullptr && notified->is_bool() && notified->get_bool();
  // Comes from the caller, so a recordedBy in the input has no effect.
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, input, {"actionTaken", "location", "reportedBy", "parentMeetingDate", "notes", "classId"});
  return {};
}

// The default points are worked out on the create path only; this function derives no new points
// when an update changes the type.
Status prepare_incident(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change == RecordChange::created) return build_incident(app, caller, document);
  OAK_TRY(check_choices(document));
  return refresh_student_names(app, caller.company_id, document);
}

}  // namespace

const RecordKind kDisciplineKind{
    .collection = kSchoolDiscipline,
    .word = "discipline",
    .not_found_name = "Discipline record",
    .patch_message = kInvalidPatchText,
    .protected_keys = kDisciplineProtected,
    .existence = ExistenceCheck::before_prepare,
    .prepare = &prepare_incident,
};

Result<json::array> list_discipline_records(const AppState& app, const Caller& caller,
                                            const std::optional<DisciplineFilters>& filters) {
  return filtered_in_order(
      list_readable_records(app, caller, kDisciplineKind, filters ? filters->org_id : std::nullopt), filters,
      sort_by_incident_date_desc, match_discipline_filters, &DisciplineFilters::student_id,
      &DisciplineFilters::record_type, &DisciplineFilters::status);
}

Result<json::object> discipline_stats(const AppState& app, const Caller& caller,
                                      std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_readable_records(app, caller, kDisciplineKind, org_id));
  // An appealed incident has no figure of its own, so open and resolved need not add up to the
  // total.
  constexpr std::array<std::string_view, 2> kCountedStatuses = {"open", "resolved"};
  json::object stats = total_and_counts(records, "status", kCountedStatuses);
  add_counts(stats, records, "type", kIncidentTypes);
  std::int64_t balance = 0;
  for (const json::value& record : records) {
    const json::object* object = record.if_object();
    if (object == nullptr) continue;
    // A record without usable points adds nothing here, and the default of its type is not put in
    // its place. Stored points of -20, 5 and -1 give a balance of -16.
    if (std::optional<std::int64_t> points = points_value(object->if_contains("points"))) {
      balance = add_points_saturating(balance, *points);
    }
  }
  stats["pointsBalance"] = balance;
  return stats;
}

}  // namespace oak
