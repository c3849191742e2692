/*
 * Keeps three kinds of alumni record in one collection and computes figures over them. Writes
 * reach prepare_alumni through the pointer in kAlumniKind: a creation is rebuilt field by field
 * from the payload, while other changes are only checked and left as they are. The list and the
 * figures both start from list_records with that same kind, so they work on the same set of
 * records. The kind text decides which fields are required at creation and which counter a record
 * feeds.
 */
#include "school/alumni/alumni_records.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "record_life/record_fields.hpp"
#include "json/json_members.hpp"
#include "school/lookups/org_lookup.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 5> kEmployment = {"employed", "self_employed", "studying", "unemployed",
                                                         "unknown"};
constexpr std::array<std::string_view, 2> kAlumniProtected = {"companyId", "recordedBy"};
// Copied as given after the kind's own fields, each only when the record
// does not hold it yet.
constexpr std::array<std::string_view, 18> kCopiedFields = {
    "studentId", "graduationYear", "program",       "employer", "jobTitle",  "email",
    "phone",     "eventDate",      "location",      "donationDate", "educationLevel", "notes",
    "title",     "donorName",      "firstName",     "lastName", "employmentStatus", "amount"};

// The comparison is exact, so "Employed" with a capital is refused.
bool is_employment_status(std::string_view status) {
  for (std::string_view known : kEmployment) {
    if (status == known) return true;
  }
  return false;
}

// True only for a text outside kEmployment. The status "unknown" is in that list and passes, as
// does a missing or non-text status.
bool is_unknown_employment(const json::value* status) {
  return status != nullptr && status->is_string() && !is_employment_status(status->get_string());
}

// "event" and "donation" as written; everything else is a profile.
std::string_view kind_of(const json::value* kind) {
  if (kind != nullptr && kind->is_string() && (kind->get_string() == "event" || kind->get_string() == "donation")) {
    return kind->get_string();
  }
  return "profile";
}

Status add_kind_fields(json::object& document, const json::object& payload, std::string_view kind) {
  if (kind == "event") {
    std::optional<std::string> title = trimmed_text(payload, "title");
    if (!title) return fail("title is required for events");
    document["title"] = *title;
  } else if (kind == "donation") {
    const std::optional<double> amount = number_member(payload, "amount");
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!amount || !(*amount > 0)) return fail("amount must be greater than 0");
    document["amount"] = *amount;
    document["donorName"] = text_member(payload, "donorName").value_or("Anonymous");
  } else {
    std::optional<std::string> first = trimmed_text(payload, "firstName");
    if (!first) return fail("firstName is required");
    std::optional<std::string> last = trimmed_text(payload, "lastName");
    if (!last) return fail("lastName is required");
    const json::value* status = payload.if_contains("employmentStatus");
    if (is_unknown_employment(status)) return fail("Invalid employmentStatus");
    document["firstName"] = *first;
    document["lastName"] = *last;
    // A profile created without a status is stored as "unknown", so the field is present from the
    // start.
    document["employmentStatus"] = text_member_or(payload, "employmentStatus", "unknown");
  }
  return {};
}

Status prepare_alumni(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  // Runs before the split by change and kind, so an amount on an event or a profile is checked
  // too.
  OAK_TRY(check_money_member(document, "amount"));
  if (change != RecordChange::created) {
    const json::value* kind = document.if_contains("kind");
    // kind_of turns an unrecognised text into "profile", so a result of "profile" from a different
    // text exposes it: "gala" fails here. At creation the same "gala" is stored as "profile".
    if (kind != nullptr && kind->is_string() && kind_of(kind) == "profile" && kind->get_string() != "profile") {
      return fail("Invalid alumni kind");  // a text other than the three kinds
    }
    if (is_unknown_employment(document.if_contains("employmentStatus"))) return fail("Invalid employmentStatus");
    return {};
  }
  // The payload must stay alive and unaltered to the end: `kind` can be a view into its text, and
  // the document is refilled from it.
  const json::object payload = std::move(document);
  const std::string_view kind = kind_of(payload.if_contains("kind"));
  document = record_ids_of(payload);
  document["kind"] = kind;
  // Taken from the caller; a recordedBy in the payload is not among kCopiedFields, so it cannot
  // replace this.
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  // Must come before the copying loop, which skips keys already present. That way the checked
  // values and defaults stand, such as "unknown" for a status that was not given.
  OAK_TRY(add_kind_fields(document, payload, kind));
  for (std::string_view key : kCopiedFields) {
    const json::value* value = given_member(payload, key);
    if (value != nullptr && !document.contains(key)) document[key] = *value;
  }
  return {};
}

// Unlike kind_of, a stored text such as "gala" is not a profile here. A value that is not an
// object would count as one, so alumni_stats skips those first.
bool is_profile(const json::value& record) {
  const json::object* object = record.if_object();
  const json::value* kind = object != nullptr ? object->if_contains("kind") : nullptr;
  return kind == nullptr || !kind->is_string() || kind->get_string() == "profile";
}

}  // namespace

const RecordKind kAlumniKind{
    .collection = kSchoolAlumni,
    .word = "alumni record",
    .payload_message = "Invalid alumni payload",
    .patch_message = kInvalidPatchText,
    .protected_keys = kAlumniProtected,
    .prepare = &prepare_alumni,
};

Result<json::array> list_alumni(const AppState& app, const Caller& caller, const std::optional<AlumniFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kAlumniKind), filters, sort_by_updated_at_desc,
                           match_alumni_filters, &AlumniFilters::kind, &AlumniFilters::education_level);
}

Result<json::object> alumni_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array records, list_records(app, caller, kAlumniKind));
  std::int64_t profiles = 0;
  std::int64_t events = 0;
  std::int64_t donations = 0;
  std::int64_t employed = 0;
  double donation_total = 0;
  for (const json::value& record : records) {
    const json::object* object = record.if_object();
    if (object == nullptr) continue;
    if (is_profile(record)) {
      ++profiles;
      const std::string_view status = text_member(record, "employmentStatus").value_or("");
      // Only profiles reach this line; "studying" adds nothing.
      employed += status == "employed" || status == "self_employed" ? 1 : 0;
    } else if (text_field_equals(record, "kind", "event")) {
      ++events;
    } else if (text_field_equals(record, "kind", "donation")) {
      ++donations;
      // Amounts held by events or profiles stay out of the total.
      donation_total += money_member(*object, "amount");
    }
  }
  json::object figures;
  figures["alumni"] = profiles;
  figures["events"] = events;
  figures["donations"] = donations;
  figures["employed"] = employed;
  figures["donationTotal"] = donation_total;
  // Counts every listed record, including those no counter took: three profiles, one event and one
  // "gala" give 5, though the three counters add up to 4.
  figures["total"] = static_cast<std::int64_t>(records.size());
  return figures;
}

}  // namespace oak
