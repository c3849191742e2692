/*
 * Keeps the school's timetable slots as one record kind and answers two reads over them, a
 * filtered list and a set of counts. The kind's field table sets what a create must carry, and its
 * hooks fill in linked names and refuse clashes. Inserts and updates go through the same clash
 * test, run on the documents of the held write. The counts come from one indexed read, so all four
 * describe the same state of the collection.
 */
#include "school/timetable/timetable.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include <boost/unordered/unordered_flat_set.hpp>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_document_texts.hpp"
#include "record_life/record_life.hpp"
#include "school/academics/name_lookups.hpp"
#include "school/timetable/timetable_clashes.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// Shared by the field table and the patch check, so a create and an update refuse a bad period in
// the same words.
constexpr std::string_view kPeriodMessage = "period must be between 1 and 12";

// A JSON integer from 1 to 12 (a number written 3.0 is not one).
bool is_lesson_period(const json::value* value) {
  if (value == nullptr) return false;
  // An integer may be held as signed or unsigned, and each getter is called only after its kind is
  // tested. 12 passes in either form; 0, 13 and -1 fail.
  if (value->is_int64()) return value->get_int64() >= 1 && value->get_int64() <= 12;
  if (value->is_uint64()) return value->get_uint64() >= 1 && value->get_uint64() <= 12;
  return false;  // a fractional number, even 3.0, is no period
}

constexpr std::array<std::string_view, 7> kDays = {"monday", "tuesday",  "wednesday", "thursday",
                                                   "friday", "saturday", "sunday"};

constexpr std::array<PayloadField, 3> kSlotFields = {{
    {.key = "day", .rule = PayloadRule::one_of, .message = "day is required (monday\u2013sunday)", .values = kDays},
    {.key = "period", .rule = PayloadRule::accepted, .message = kPeriodMessage, .accepts = &is_lesson_period},
    {.key = "classId", .rule = PayloadRule::non_empty_text, .message = "classId is required"},
}};
constexpr std::array<std::string_view, 6> kSlotOptional = {"subjectName", "teacherName", "room",
                                                           "startTime",   "endTime",     "notes"};

// Turns the clash texts into one result: no texts is success, while "a" and "b" fail together as
// "a; b".
Status clash_status(const std::vector<std::string>& messages) {
  if (messages.empty()) return {};
  std::string joined;
  for (const std::string& message : messages) joined += (joined.empty() ? "" : "; ") + message;
  return fail(std::move(joined));
}

// Relies on `classId` being present and a text, which kSlotFields demands. A class that cannot be
// found stops the slot.
Status name_the_class(const AppState& app, const Caller& caller, const json::object&, json::object& document) {
  auto name = lookup_class_name(app, caller.company_id, document.at("classId").get_string());
  if (!name) return fail("Class not found");
  document["className"] = *name;
  return {};
}

// Returns success whatever the lookup gives, so unlike the class, a subject that is not found does
// not refuse the slot.
Status name_the_subject(const AppState& app, const Caller& caller, const json::object& input, json::object& document) {
  copy_linked_name(app, caller.company_id, input, LinkedRecord::subject, document);
  return {};
}

// A patched period is held to the create's rule: a fractional or far-off
// period would never meet another slot in the clash test or the count.
Status check_patched_period(const AppState&, const Caller&, RecordChange change, json::object& patch) {
  // A patch without `period` passes, but one that sets it to null is refused.
  if (change == RecordChange::updated && patch.contains("period") && !is_lesson_period(patch.if_contains("period"))) {
    return fail(std::string(kPeriodMessage));
  }
  return {};
}

Status check_new_slot(const HeldRecords& held, json::object& slot) {
  return clash_status(check_timetable_clashes(held.own_documents(), held.caller.company_id, slot, std::nullopt));
}

Status check_merged_slot(const HeldRecords& held, json::object& merged) {
  refresh_linked_names(held.app, held.caller.company_id, merged);
  const json::value* day = merged.if_contains("day");
  // Tested on the merged slot, so a stored day outside kDays also refuses a patch that leaves it
  // alone. The match is exact: "Monday" fails.
  if (day != nullptr && day->is_string() &&
      std::find(kDays.begin(), kDays.end(), std::string_view(day->get_string())) == kDays.end()) {
    return fail("Invalid day");
  }
  // The slot's own stored copy is among these documents, so its id goes along to tell it from the
  // others; an insert has no such copy and passes none.
  return clash_status(check_timetable_clashes(held.own_documents(), held.caller.company_id, merged, held.id));
}

// A set of texts looked up by view, so only a text not met before is copied.
class DistinctTexts {
 public:
  void note(std::string_view text) {
    if (!texts_.contains(text)) texts_.emplace(text);
  }
  std::size_t size() const { return texts_.size(); }

 private:
  // Hash and Equal must both declare `is_transparent`, or `contains` could not take a view without
  // a std::string being built first.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  boost::unordered_flat_set<std::string, Hash, Equal> texts_;
};

}  // namespace

// Clashes are tested after the merge because a patch may hold only part of a slot: {"period": 4}
// can be judged only together with the stored day.
const RecordKind kSlotKind{
    .collection = kSchoolTimetable,
    .word = "timetable slot",
    .payload_message = "Invalid timetable payload",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
    .fields = kSlotFields,
    .optional_keys = kSlotOptional,
    .prepare = &check_patched_period,
    .derive = &name_the_class,
    .derive_stamped = &name_the_subject,
    .check_insert = &check_new_slot,
    .after_merge = &check_merged_slot,
};

Result<json::array> list_timetable(const AppState& app, const Caller& caller,
                                   const std::optional<TimetableFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kSlotKind), filters, sort_by_day_then_period_asc,
                           match_timetable_filters, &TimetableFilters::class_id, &TimetableFilters::day);
}

Result<json::object> timetable_stats(const AppState& app, const Caller& caller) {
  // Counted on the read's index: no slot is made a value.
  OAK_ASSIGN_OR_RETURN(const OrgDocumentTexts slots,
                       list_org_document_texts(app, kSchoolTimetable, caller.company_id, kSlotClashFields));
  // Distinct texts: each is copied once, when first met.
  DistinctTexts classes, teachers;
  for_each_document(slots.documents(), [&](const IndexedMembers& slot) {
    if (auto class_id = slot.text("classId")) classes.note(*class_id);
    auto teacher = slot.text("teacherName");
    // An empty name would otherwise count as a teacher: slots with "A", "A" and "" give 3 slots
    // and 1 teacher.
    if (teacher && !teacher->empty()) teachers.note(*teacher);
  });
  json::object stats;
  stats["slots"] = static_cast<std::int64_t>(slots.positions.size());
  stats["classesScheduled"] = static_cast<std::int64_t>(classes.size());
  stats["teachersScheduled"] = static_cast<std::int64_t>(teachers.size());
  stats["conflicts"] = count_timetable_conflicts(slots.documents());
  return stats;
}

}  // namespace oak
