/*
 * Builds, lists and counts the gate records of one organisation. The shared record code works
 * through kSecurityKind at the bottom, whose prepare step either rebuilds a new record from its
 * input or refreshes the student names of a changed one. Listing and counting both start from the
 * records the caller may read, and fail with that read's error before anything is filtered or
 * counted.
 */
#include "school/security/security_records.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/ids.hpp"
#include "core/clock.hpp"
#include "lists/filters.hpp"
#include "json/json_members.hpp"
#include "lists/orderings.hpp"
#include "record_life/reading_org.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "school/lookups/student_names.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// One list serves three uses: the check on create, the check on a patched kind, and the counters
// in the stats. A kind added here appears in all of them, but its own required fields and defaults
// belong in build_security_record.
constexpr std::array<std::string_view, 4> kSecurityKinds = {"id_card", "gate_log", "visitor", "scan"};
constexpr std::array<std::string_view, 2> kSecurityProtected = {"companyId", "recordedBy"};
constexpr std::array<PatchEnumeration, 1> kSecurityPatch = {{{"kind", kSecurityKinds, "Invalid security record kind"}}};

// Checks run in order and the first failure is returned, so a record with a bad kind is refused
// before any student is looked up.
Status build_security_record(const AppState& app, const Caller& caller, json::object& document) {
  // The input is moved aside so that the document can be built up again from chosen fields. A new
  // field that clients send must be added to the copying below, or it is dropped.
  const json::object input = std::move(document);
  const json::value* kind_value = input.if_contains("kind");
  if (!is_text_among(kind_value, kSecurityKinds)) return fail("kind is required");
  const std::string kind(kind_value->get_string());

  document = record_ids_of(input);
  document["kind"] = kind;
  document["eventAt"] = non_empty_text(input, "eventAt").value_or(now_iso_string());
  // Taken from the caller, never from the input, so a client cannot name someone else as the
  // recorder.
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  if (std::optional<std::string> student_id = non_empty_text(input, "studentId")) {
    OAK_TRY(attach_student_names(app, caller.company_id, *student_id, document));
  }
  // Asks the built document, not the input, so this must stay after the student step above: an
  // empty studentId skips that step and an ID card is then refused.
  if (kind == "id_card" && !document.contains("studentId")) return fail("studentId is required for ID cards");
  if (kind == "visitor") {
    std::optional<std::string> visitor = trimmed_text(input, "visitorName");
    if (!visitor) return fail("visitorName is required");
    // Stored trimmed, and left out of the copied keys below so that the raw text does not replace
    // it.
    document["visitorName"] = *visitor;
  }
  copy_given(document, input, {"direction", "gate", "cardNumber", "qrCode", "rfidTag", "purpose", "hostName", "notes",
                               "status", "scanMethod"});
  if (kind == "id_card" && given_member(input, "cardNumber") == nullptr) {
    // Drops the first 16 characters of a new id and keeps the rest; substr would throw on an id
    // shorter than 16.
    document["cardNumber"] = "ID-" + new_random_id().substr(16);
    if (given_member(input, "status") == nullptr) document["status"] = "active";
  }
  // Only these two kinds get a default direction; a visitor or an ID card without one is stored
  // without it.
  if ((kind == "gate_log" || kind == "scan") && given_member(input, "direction") == nullptr) {
    document["direction"] = "in";
  }
  return {};
}

Status prepare_security(const AppState& app, const Caller& caller, RecordChange change, json::object& document) {
  if (change == RecordChange::created) return build_security_record(app, caller, document);
  // An id that names no student of the school is refused, as for the health
  // and discipline records: a gate record never points at another school's
  // student or at nobody under a student's old names.
  return refresh_student_names(app, caller.company_id, document);
}

// Compares the first ten characters as text, with no time zone conversion:
// "2024-05-02T00:30:00+02:00" counts for 2024-05-02. A missing, non-text or shorter eventAt counts
// for no day.
bool happened_on(const json::value& record, std::string_view date) {
  const std::optional<std::string_view> event_at = text_member(record, "eventAt");
  return event_at && event_at->size() >= 10 && event_at->substr(0, 10) == date;
}

}  // namespace

const RecordKind kSecurityKind{
    .collection = kSchoolSecurity,
    .word = "security",
    .not_found_name = "Security record",
    .patch_message = kInvalidPatchText,
    .protected_keys = kSecurityProtected,
    .patch_enumerations = kSecurityPatch,
    .existence = ExistenceCheck::before_prepare,
    .prepare = &prepare_security,
};

Result<json::array> list_security_records(const AppState& app, const Caller& caller,
                                          const std::optional<SecurityFilters>& filters) {
  // The organisation filter is used up by the read itself, so only kind and student remain to be
  // matched; without filters the read gets no organisation id.
  return filtered_in_order(list_readable_records(app, caller, kSecurityKind, filters ? filters->org_id : std::nullopt),
                           filters, sort_by_event_at_desc, match_security_filters, &SecurityFilters::kind,
                           &SecurityFilters::student_id);
}

Result<json::object> security_stats(const AppState& app, const Caller& caller,
                                    std::optional<std::string_view> org_id) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_readable_records(app, caller, kSecurityKind, org_id));
  json::object stats = total_and_counts(records, "kind", kSecurityKinds);
  // Read once before counting, so records are all held against the same day even if midnight
  // passes meanwhile.
  const std::string today = today_date_text();
  stats["today"] = static_cast<std::int64_t>(std::count_if(
      records.begin(), records.end(), [&](const json::value& record) { return happened_on(record, today); }));
  return stats;
}

}  // namespace oak
