/*
 * Reads, validates and replaces a school's settings document, and files deleted classes in it.
 * Reading fills in defaults without writing them back. Saving checks the calendar dates, builds a
 * fresh document from the known input members, then merges in what must survive from the stored
 * one inside modify_collection. Both writers copy the finished document into `stored`, which the
 * after_write step passes on for versioning and queueing. Pupil entry dates feed the save as well,
 * because the school's first day goes into the handling of terms already begun.
 */
#include "school/settings/school_settings.hpp"

#include <algorithm>

#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "platform/text.hpp"
#include "json/json_members.hpp"
#include "lists/iso_time.hpp"
#include "school/levels/education_level.hpp"
#include "school/lookups/enrolment_history.hpp"
#include "school/school_term/calendar_math.hpp"
#include "school/school_term/term_history.hpp"
#include "org_documents/school_changes.hpp"
#include "core/ids.hpp"
#include "core/natural_ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

// Members copied from the input as plain text. A text setting missing from this list is dropped on
// save, because the document is built anew rather than patched.
constexpr std::string_view kFreeTextKeys[] = {"institutionName",     "address",  "phone",    "email",
                                              "accreditationNumber", "currency", "timezone", "gradingSystem",
                                              "termStructure",       "logoUrl",  "website"};

// An entry keeps the text id it came with, so saving the same calendar or campus again does not
// change its identity. A missing, empty or non-text id gets a random one.
json::value entry_id(const json::object& input) {
  const json::value* id = input.if_contains("_id");
  if (id != nullptr && id->is_string() && !id->get_string().empty()) return *id;
  return json::value(new_random_id());
}

json::array levels_json(const std::vector<std::string>& levels) {
  json::array out;
  for (const auto& level : levels) out.emplace_back(level);
  return out;
}

// Keeps the input order and silently drops the entries for which `build` returns none.
template <class Builder>
json::array rebuilt_entries(const json::array& inputs, Builder build) {
  json::array out;
  for (const auto& input : inputs) {
    if (auto entry = build(input)) out.emplace_back(std::move(*entry));
  }
  return out;
}

// The id of the school's settings document when it is first stored.
// One settings document per school, under the id every device derives.
json::value new_settings_id(std::string_view org_id) { return json::value(school_record_id(org_id, kSchoolSettings)); }

// Each calendar entry's dates must name a day by the one date rule
// ("YYYY-MM-DD", or that day and a time of it), and the end may not come
// before the start: "31/06/2027", "", "2027-04-10T25:00:00Z" or a term ending
// before it starts are refused, never stored (each would leave the whole
// calendar unreadable, or drop the term from it).
Status check_calendar_dates(const json::object& input) {
  const json::value* calendar = input.if_contains("academicCalendar");
  if (calendar == nullptr || !calendar->is_array()) return {};
  for (const json::value& entry : calendar->get_array()) {
    // Entries that are not objects pass here because calendar_entry_from_input() drops them later.
    // An object with a bad date fails the whole save, even if it has no name and would have been
    // dropped.
    if (!entry.is_object()) continue;
    std::optional<std::string> days[2];
    for (int i = 0; i < 2; ++i) {
      const std::string_view key = i == 0 ? "startDate" : "endDate";
      const std::optional<std::string_view> date = text_member(entry.get_object(), key);
      const std::string trimmed = date ? trim_if_valid_utf8(*date) : std::string();
      if (trimmed.empty()) return fail("Calendar entry needs a startDate and an endDate");
      const std::optional<std::string_view> day = day_of_stored_date(trimmed);
      if (!day) return fail("Calendar date does not exist: " + std::string(*date));
      // Copied because `day` may be a view into `trimmed`, which ends with this pass of the loop.
      days[i] = std::string(*day);
    }
    // Text comparison gives date order, since year, month and day stand in that order with fixed
    // widths: "2027-04-10" sorts before "2027-05-01". Equal days pass, so a one-day term is
    // accepted.
    if (*days[1] < *days[0]) return fail("Calendar term ends before it starts: " + *days[0] + " to " + *days[1]);
  }
  return {};
}

// When `student` entered: the start of its enrolment history, else its
// enrollmentDate or creation; none when it holds neither.
std::optional<std::int64_t> entered_at(const json::value& student) {
  const json::value* history = student.is_object() ? student.get_object().if_contains(kEnrolmentHistoryKey) : nullptr;
  if (history != nullptr) {
    const std::vector<EnrolmentStep> steps = enrolment_steps(*history);
    // A history that is present but yields no steps gives none; the two date members are consulted
    // only when there is no history member.
    return steps.empty() ? std::nullopt : std::optional<std::int64_t>(steps.front().from);
  }
  const std::optional<std::string> entered =
      entered_at_text(text_member(student, "enrollmentDate"), text_member(student, "createdAt"));
  return entered ? document_date_to_millis(*entered) : std::nullopt;
}

// When the school's first pupil entered: the earliest start of a pupil's
// enrolment history; none when it has no pupil (no term charged anyone).
Result<std::optional<std::int64_t>> school_first_day(const AppState& app, std::string_view org_id, std::int64_t now) {
  OAK_ASSIGN_OR_RETURN(const json::array students, list_org_documents(app, kSchoolStudents, org_id));
  if (students.empty()) return std::optional<std::int64_t>();
  // Starting from `now` means the result is never later than `now`. With now = 800, entries at 500
  // and 900 give 500, and a single entry at 900 gives 800. Pupils without a usable date leave the
  // value as it is.
  std::int64_t first = now;
  for (const json::value& student : students) {
    if (const std::optional<std::int64_t> at = entered_at(student)) first = std::min(first, *at);
  }
  return std::optional<std::int64_t>(first);
}

}  // namespace

Result<PupilStartDays> pupil_start_days(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array students, list_org_documents(app, kSchoolStudents, org_id));
  PupilStartDays starts;
  for (const json::value& student : students) {
    const std::optional<std::string_view> id = text_member(student, "_id");
    const std::optional<std::int64_t> at = entered_at(student);
    // Pupils lacking a text id or an entry date are left out, so a caller must expect an id to be
    // absent. For a repeated id the first one listed is kept.
    if (id && at) starts.emplace(std::string(*id), *at);
  }
  return starts;
}

Result<std::optional<json::object>> stored_school_settings(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array documents, list_org_documents(app, kSchoolSettings, org_id));
  for (json::value& document : documents) {
    if (document.is_object()) return std::optional<json::object>(std::move(document.get_object()));
  }
  return std::optional<json::object>();
}

Result<AcademicTerm> school_term_at(const AppState& app, std::string_view org_id, std::int64_t now) {
  OAK_ASSIGN_OR_RETURN(const json::object settings, load_school_settings(app, org_id));
  // The settings passed here already carry their defaults, so a school that never saved any still
  // gets a term.
  return current_academic_term(&settings, now);
}

// Unknown texts, non-text elements and repeats are dropped. The result is never empty, which
// settings_document_from_input() needs when it takes the first level.
std::vector<std::string> normalize_enabled_levels(const json::value* value) {
  std::vector<std::string> levels;
  if (value != nullptr && value->is_array()) {
    for (const auto& element : value->get_array()) {
      if (!element.is_string()) continue;
      std::string_view text = element.get_string();
      if (is_education_level(text) && std::find(levels.begin(), levels.end(), text) == levels.end()) {
        levels.emplace_back(text);
      }
    }
  }
  if (levels.empty()) levels.assign(kEducationLevels.begin(), kEducationLevels.end());
  return levels;
}

Result<json::object> load_school_settings(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(std::optional<json::object> stored, stored_school_settings(app, org_id));
  const bool found = stored.has_value();
  json::object settings = found ? std::move(*stored) : json::object();
  // With no stored document the null pointer selects the full list of levels.
  const std::vector<std::string> levels =
      normalize_enabled_levels(found ? settings.if_contains("enabledLevels") : nullptr);
  const std::string default_level = normalize_education_level(text_member(settings, "defaultLevel"), "primary");
  if (!found) {
    // The default document keeps the fixed key order orgId, enabledLevels, ...
    settings["orgId"] = std::string(org_id);
  }
  settings["enabledLevels"] = levels_json(levels);
  settings["defaultLevel"] = default_level;
  // Overwrites whatever orgId a stored document held. For a default document it repeats the value
  // set above, and the key keeps its place.
  settings["orgId"] = std::string(org_id);
  // Only a missing stamp is filled. As nothing is written back, a document stored without one
  // shows a new time on each load.
  if (!settings.contains("updatedAt")) settings["updatedAt"] = now_iso_string();
  return settings;
}

// Name, start and end are all required. The texts are stored as given; only
// check_calendar_dates(), run earlier in a save, looks at whether they are real days.
std::optional<json::object> calendar_entry_from_input(const json::value& input) {
  if (!input.is_object()) return std::nullopt;
  const json::object& entry = input.get_object();
  auto name = non_blank_text_member(entry, "name");
  auto start = non_blank_text_member(entry, "startDate");
  auto end = non_blank_text_member(entry, "endDate");
  if (!name || !start || !end) return std::nullopt;
  json::object out;
  out["_id"] = entry_id(entry);
  out["name"] = *name;
  out["startDate"] = *start;
  out["endDate"] = *end;
  out["isCurrent"] = flag_member(entry, "isCurrent");
  return out;
}

std::optional<json::object> campus_from_input(const json::value& input) {
  if (!input.is_object()) return std::nullopt;
  const json::object& campus = input.get_object();
  auto name = non_blank_text_member(campus, "name");
  if (!name) return std::nullopt;
  json::object out;
  out["_id"] = entry_id(campus);
  out["name"] = *name;
  // Address and phone are optional and leave no key when blank, whereas isMain is written for each
  // campus.
  if (auto address = non_blank_text_member(campus, "address")) out["address"] = *address;
  if (auto phone = non_blank_text_member(campus, "phone")) out["phone"] = *phone;
  out["isMain"] = flag_member(campus, "isMain");
  return out;
}

std::optional<json::object> grade_band_from_input(const json::value& input) {
  if (!input.is_object()) return std::nullopt;
  const json::object& band = input.get_object();
  auto grade = non_blank_text_member(band, "grade");
  const std::optional<double> min = number_member(band, "min");
  const std::optional<double> max = number_member(band, "max");
  // The tests ask whether a number is present, not whether it is non-zero, so a band starting at 0
  // is kept.
  if (!grade || !min || !max) return std::nullopt;
  json::object out;
  out["grade"] = *grade;
  out["min"] = *min;
  out["max"] = *max;
  const json::value* points = band.if_contains("points");
  if (std::optional<double> number = number_value(points)) out["points"] = *number;
  return out;
}

json::object settings_document_from_input(const json::object& input, std::string_view org_id) {
  const std::vector<std::string> levels = normalize_enabled_levels(input.if_contains("enabledLevels"));
  const std::string candidate = text_member_or(input, "defaultLevel", "primary");
  // The default must be one of the enabled levels. If "primary" is not enabled and the input names
  // no default, the candidate "primary" is not found and the first enabled level is taken.
  const std::string default_level =
      std::find(levels.begin(), levels.end(), candidate) != levels.end() ? candidate : levels.front();

  json::object document;
  document["orgId"] = std::string(org_id);
  document["enabledLevels"] = levels_json(levels);
  document["defaultLevel"] = default_level;
  for (std::string_view key : kFreeTextKeys) {
    // A blank text leaves the key out, so clearing a field on the page removes it from the saved
    // document.
    if (auto text = non_blank_text_member(input, key)) document[key] = *text;
  }
  // An absent or non-array member leaves the key out, while an empty array is stored as an empty
  // array.
  const auto rebuild = [&](std::string_view key, auto builder) {
    const json::value* value = input.if_contains(key);
    if (value != nullptr && value->is_array()) document[key] = rebuilt_entries(value->get_array(), builder);
  };
  rebuild("academicCalendar", calendar_entry_from_input);
  rebuild("campuses", campus_from_input);
  rebuild("gradingScale", grade_band_from_input);
  document["updatedAt"] = now_iso_string();
  return document;
}

Result<json::object> save_school_settings(const AppState& app, std::string_view org_id, const json::value& input) {
  if (!input.is_object()) return fail("Invalid settings payload");
  // Runs before the build and before any write, so a refused calendar leaves the stored settings
  // untouched.
  OAK_TRY(check_calendar_dates(input.get_object()));
  json::object document = settings_document_from_input(input.get_object(), org_id);
  const std::int64_t now = now_millis();
  // Read ahead of the change, so that failing to read the pupils ends the save with nothing
  // written.
  OAK_ASSIGN_OR_RETURN(const std::optional<std::int64_t> first_day, school_first_day(app, org_id, now));
  json::object stored;
  OAK_TRY(modify_collection(app.db_dir(), kSchoolSettings, [&](json::array& documents) -> Result<WriteBack> {
    // Declared outside the lambda because the after_write step and the return value use it too.
    stored = document;
    auto found = std::find_if(documents.begin(), documents.end(),
                              [&](const json::value& d) { return belongs_to_org(d, org_id); });
    const json::object none;
    // An empty object stands in when nothing usable is stored, so `before` is never null.
    const json::object* before = found != documents.end() && found->is_object() ? &found->get_object() : &none;
    // This and the retired classes must be taken over before `*found` is assigned, because
    // `before` points into that same element.
    keep_begun_terms(*before, stored, first_day, now);
    if (const json::value* retired = before->if_contains(kRetiredClassesKey)) stored[kRetiredClassesKey] = *retired;
    if (found != documents.end()) {
      const json::object* old = found->if_object();
      const json::value* old_id = old != nullptr ? old->if_contains("_id") : nullptr;
      // The old id is kept whatever its form; the derived id is used only when the old document
      // has none.
      stored["_id"] = old_id != nullptr ? *old_id : new_settings_id(org_id);
      if (old != nullptr && old->contains("createdAt")) stored["createdAt"] = old->at("createdAt");
      *found = stored;
    } else {
      stored["_id"] = new_settings_id(org_id);
      stored["createdAt"] = now_iso_string();
      documents.emplace_back(stored);
    }
    return WriteBack::yes;
  }, {.after_write = [&] {
    // Keep this order: queue_upsert() takes `stored` as it stands after take_raised_version().
    take_raised_version(app.db_dir(), kSchoolSettings, stored);
    queue_upsert(app, org_id, kSchoolSettings, stored);
  }}));
  return stored;
}

}  // namespace oak

namespace oak {

// Appends without looking for an earlier entry, so a second call for the same class adds a second
// one. The rest of the settings, apart from updatedAt, is left as it was.
Status keep_retired_class(const AppState& app, std::string_view org_id, const json::object& klass) {
  json::object retired = klass;
  retired["retiredAt"] = now_iso_string();
  json::object stored;
  OAK_TRY(modify_collection(app.db_dir(), kSchoolSettings, [&](json::array& documents) -> Result<WriteBack> {
    // Unlike the save, this also demands an object, since the match is edited in place through
    // get_object().
    auto found = std::find_if(documents.begin(), documents.end(),
                              [&](const json::value& d) { return belongs_to_org(d, org_id) && d.is_object(); });
    if (found == documents.end()) {
      json::object created;
      created["_id"] = new_settings_id(org_id);
      created["orgId"] = std::string(org_id);
      created["createdAt"] = now_iso_string();
      documents.emplace_back(std::move(created));
      // Adding an element can move the array's storage, so the iterator is taken afresh.
      found = documents.end() - 1;
    }
    json::object& settings = found->get_object();
    json::value& kept = settings[kRetiredClassesKey];
    // The lookup above creates a null member when the key is missing; this turns it into an empty
    // array.
    if (!kept.is_array()) kept = json::array();
    kept.get_array().emplace_back(retired);
    // Must follow the append: inserting a new key can move the object's members and leave `kept`
    // dangling.
    settings["updatedAt"] = now_iso_string();
    stored = settings;
    return WriteBack::yes;
  }, {.after_write = [&] {
    take_raised_version(app.db_dir(), kSchoolSettings, stored);
    queue_upsert(app, org_id, kSchoolSettings, stored);
  }}));
  return {};
}

}  // namespace oak
