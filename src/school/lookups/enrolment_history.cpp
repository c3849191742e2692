/*
 * Builds, reads and extends the list of {classId, status, from} entries kept on a student. Both
 * record functions start from the stored list, or from one worked out of the student's own fields,
 * and write the whole list back. Entries go on at the back and nothing here sorts them, so the
 * last one is the state in force and callers must pass times in order. Reading goes the other way:
 * enrolment_steps turns the stored texts into flags and milliseconds.
 */
#include "school/lookups/enrolment_history.hpp"

#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "school/school_term/calendar_math.hpp"

namespace oak {
namespace {

// Two classes without a readable id count as the same, so a missing `classId` against an
// unreadable one is no change; a readable id against none is one.
bool same_class(const json::value* a, const json::value* b) {
  const std::optional<std::string> left = a != nullptr ? id_value(*a) : std::nullopt;
  const std::optional<std::string> right = b != nullptr ? id_value(*b) : std::nullopt;
  return left == right;
}

}  // namespace

// A null `class_id` is stored as a JSON null, so the entry has the `classId` key even for a pupil
// without a class.
json::object enrolment_entry(const json::value* class_id, std::string_view status, std::string_view from) {
  json::object entry;
  entry["classId"] = class_id != nullptr ? *class_id : json::value(nullptr);
  entry["status"] = status;
  entry["from"] = from;
  return entry;
}

std::vector<EnrolmentStep> enrolment_steps(const json::value& history) {
  std::vector<EnrolmentStep> steps;
  if (!history.is_array()) return steps;
  for (const json::value& entry : history.get_array()) {
    const std::optional<std::string_view> from = text_member(entry, "from");
    const std::optional<std::int64_t> at = from ? document_date_to_millis(*from) : std::nullopt;
    if (!at) continue;
    const std::optional<std::string_view> status = text_member(entry, "status");
    // A missing status equals neither text, so both flags stay false, as they do for a leaver;
    // history_without_one, by contrast, reads a missing status as "active".
    steps.push_back({.class_id = id_member(entry, "classId"),
                     .active = status == std::optional<std::string_view>("active"),
                     .graduated = status == std::optional<std::string_view>("graduated"),
                     .from = *at});
  }
  return steps;
}

// The enrolment date is turned into the ISO text of its first millisecond. `createdAt` is passed
// on as it stands, unparsed, also when the enrolment date cannot be read.
std::optional<std::string> entered_at_text(std::optional<std::string_view> enrollment_date,
                                           std::optional<std::string_view> created_at) {
  if (enrollment_date) {
    if (const std::optional<CalendarDate> date = parse_calendar_date(*enrollment_date)) {
      if (const std::optional<std::int64_t> first = first_millisecond_of(*date)) return millis_to_iso_string(*first);
    }
  }
  if (created_at) return std::string(*created_at);
  return std::nullopt;
}

// A pupil with status "left" and a known `left_at` gets two entries, active from entry and left
// from `left_at`; without `left_at`, one entry, left from entry. An active pupil gets one entry
// whatever `left_at` says. With no entry date at all, the present time stands in.
json::array history_without_one(const json::object& student, std::optional<std::string_view> left_at) {
  const std::string entered = entered_at_text(text_member(student, "enrollmentDate"), text_member(student, "createdAt"))
                                  .value_or(now_iso_string());
  const std::string_view status = text_member(student, "status").value_or("active");
  const json::value* class_id = student.if_contains("classId");
  json::array history;
  if (status == "active" || left_at) history.emplace_back(enrolment_entry(class_id, "active", entered));
  if (status != "active") history.emplace_back(enrolment_entry(class_id, status, left_at ? *left_at : entered));
  return history;
}

// A stored array is taken as it is, even an empty one; only a missing or non-array value is worked
// out anew.
json::array enrolment_history_of(const json::object& stored) {
  const json::value* kept = stored.if_contains(kEnrolmentHistoryKey);
  return kept != nullptr && kept->is_array() ? kept->get_array()
                                             : history_without_one(stored, text_member(stored, "statusChangedAt"));
}

// With steps from January, March and May and a start in April, January and then March clear what
// came before them, which leaves March and May; March is then re-dated to April. With a start in
// the December before, nothing is cleared and January is re-dated.
json::array history_started_at(const json::array& history, std::string_view start) {
  const std::optional<std::int64_t> at = document_date_to_millis(start);
  json::array moved;
  for (const json::value& entry : history) {
    const std::optional<std::string_view> from = text_member(entry, "from");
    const std::optional<std::int64_t> since = from ? document_date_to_millis(*from) : std::nullopt;
    // A step begun by the new start stands only as the state it left.
    if (at && since && *since <= *at) moved.clear();
    moved.push_back(entry);
  }
  if (!moved.empty() && moved.front().is_object()) moved.front().get_object()["from"] = start;
  return moved;
}

namespace {

// Looks at the last entry only: a mark followed by an unmark no longer counts.
bool ends_marked(const json::array& history) {
  return !history.empty() && text_member(history.back(), "status") == std::optional<std::string_view>("graduated");
}

}  // namespace

void record_enrolment_change(json::object& student, const json::object& stored, std::string_view now,
                             bool before_start) {
  // Taken from `stored`, not from the patched student, so a history carried in by the patch is
  // overwritten at the end.
  json::array history = enrolment_history_of(stored);
  const std::string_view status = text_member(student, "status").value_or("active");
  const bool changed = text_member(stored, "status").value_or("active") != status ||
                       !same_class(stored.if_contains("classId"), student.if_contains("classId"));
  // A graduate stays graduated whatever else changes: its graduation record
  // unmarks it, and so does a change of its status away from "graduated".
  const bool unmarked = text_member(stored, "status") == std::optional<std::string_view>("graduated") &&
                        status != "graduated";
  // A pupil whose history ends in a mark while its own status still says "active" can change
  // class: the new entry then says "graduated" with the new class, so the last entry remains a
  // mark.
  const bool stays_graduated = ends_marked(history) && !unmarked;
  if (changed) {
    json::object entry = enrolment_entry(student.if_contains("classId"), stays_graduated ? "graduated" : status, now);
    // A change made before the pupil's start replaces the step it is dated with.
    if (before_start && !history.empty() && text_member(history.back(), "from") == std::optional<std::string_view>(now)) {
      history.back() = std::move(entry);
    } else {
      history.emplace_back(std::move(entry));
    }
  }
  // Written even when nothing changed, so a student without a history gets one on its first pass
  // through here.
  student[kEnrolmentHistoryKey] = std::move(history);
}

// The standing a graduate had before its mark: its own status when that is
// not "graduated" (a mark made before the status followed it), else the last
// step of its history that is no mark.
std::string standing_before_mark(const json::object& student, const json::array& history) {
  const std::string_view own = text_member(student, "status").value_or("active");
  if (own != "graduated") return std::string(own);
  // Goes back over several marks in a row: active, left, graduated gives "left". A history of
  // marks alone ends in "active".
  for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
    const std::string_view status = text_member(*entry, "status").value_or("active");
    if (status != "graduated") return std::string(status);
  }
  return "active";
}

void record_graduation_mark(json::object& student, bool graduated, std::string_view now) {
  json::array history = enrolment_history_of(student);
  // Repeating a mark or an unmark adds no second entry and leaves `status` alone.
  if (ends_marked(history) != graduated) {
    // Must be worked out before `status` is set below, because standing_before_mark reads the
    // student's own status first.
    const std::string status = graduated ? "graduated" : standing_before_mark(student, history);
    history.emplace_back(enrolment_entry(student.if_contains("classId"), status, now));
    student["status"] = status;
  }
  student[kEnrolmentHistoryKey] = std::move(history);
}

}  // namespace oak
