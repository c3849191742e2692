// A pupil's register marks of one day: a mark that names a class and one
// that names none (made where the pupil had no class, or by a device that
// did not name it) are one mark of the pupil's day. Where the day holds a
// class's mark, a mark of no class is passed over by every read that counts
// marks, until the merge (natural_splits.hpp) folds it into the class's.
// Not thread-safe per object; the functions are pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "json/member_readers.hpp"
#include "platform/text.hpp"
#include "sync/engine/incoming_ids.hpp"

namespace oak {

// An id member of a stored mark as the register reads it: trimmed, in
// canonical_id_text; none when absent or blank.
template <MemberReader Mark>
std::optional<std::string> mark_id_member(const Mark& mark, std::string_view key) {
  const std::optional<std::string> id = mark.id(key);
  if (!id) return std::nullopt;
  const std::string trimmed = trim_if_valid_utf8(*id);
  if (trimmed.empty()) return std::nullopt;
  return canonical_id_text(trimmed);
}

// The pupil and day a mark is of ("<pupil>\n<date>"); none for a mark that
// names no pupil or no date.
template <MemberReader Mark>
std::optional<std::string> pupil_day_of(const Mark& mark) {
  std::optional<std::string> pupil = mark_id_member(mark, "studentId");
  const std::optional<std::string_view> date = mark.text("date");
  if (!pupil || !date || date->empty()) return std::nullopt;
  pupil->push_back('\n');
  pupil->append(*date);
  return pupil;
}

template <MemberReader Mark>
bool names_class(const Mark& mark) {
  return mark_id_member(mark, "classId").has_value();
}

// The member of a mark whose class the program took from the pupil's
// enrolment history, the user having named none.
inline constexpr std::string_view kClassTakenKey = "classTaken";

// Whether a user named the mark's class (the program did not take it).
template <MemberReader Mark>
bool class_named_by_user(const Mark& mark) {
  return names_class(mark) && !mark.flag(kClassTakenKey);
}

// The pupils' days of a school whose marks are one mark: a mark of no class
// beside a class's mark, or marks of two classes of which all but at most one
// had their class taken. Made from every mark of the school a read counts:
// `each_mark(use)` calls `use` with a MemberReader of each, and is called
// once more only where some mark names no class or had its class taken, so a
// register of named class marks alone costs one pass and holds nothing.
class DaysWithClassMarks {
 public:
  template <class EachMark>
  static DaysWithClassMarks of(const EachMark& each_mark) {
    DaysWithClassMarks days;
    std::unordered_set<std::string> of_no_class, of_taken_class;
    each_mark([&](const auto& mark) {
      if (class_named_by_user(mark)) return;
      std::optional<std::string> day = pupil_day_of(mark);
      if (!day) return;
      (names_class(mark) ? of_taken_class : of_no_class).insert(*std::move(day));
    });
    if (of_no_class.empty() && of_taken_class.empty()) return days;
    std::unordered_map<std::string, DayOfClasses> classes;
    each_mark([&](const auto& mark) {
      if (!names_class(mark)) return;
      std::optional<std::string> day = pupil_day_of(mark);
      if (!day || (!of_no_class.contains(*day) && !of_taken_class.contains(*day))) return;
      if (of_no_class.contains(*day)) days.days_.insert(*day);
      classes[*std::move(day)].take(mark);
    });
    for (auto& [day, of_day] : classes) {
      if (of_day.marks > 1 && of_day.named <= 1) days.counted_mark_.emplace(day, std::move(of_day.counted_id));
    }
    return days;
  }

  // Whether the mark counts: false for a mark of no class on a day the
  // pupil has a class's mark, and for all but one of the day's class marks
  // that are one mark (the named one counts, else the latest change).
  template <MemberReader Mark>
  bool counted(const Mark& mark) const {
    if (days_.empty() && counted_mark_.empty()) return true;
    const std::optional<std::string> day = pupil_day_of(mark);
    if (!day) return true;
    if (!names_class(mark)) return !days_.contains(*day);
    const auto one = counted_mark_.find(*day);
    return one == counted_mark_.end() || mark_id_member(mark, "_id").value_or("") == one->second;
  }

 private:
  // The class marks of one pupil's day, and the one that counts.
  struct DayOfClasses {
    int marks = 0;
    int named = 0;
    bool counted_named = false;
    std::string counted_time;
    std::string counted_id;

    template <MemberReader Mark>
    void take(const Mark& mark) {
      ++marks;
      const bool by_user = class_named_by_user(mark);
      named += by_user;
      const std::string time(mark.text("changedAt").value_or(mark.text("createdAt").value_or("")));
      std::string id = mark_id_member(mark, "_id").value_or("");
      const bool better = by_user != counted_named ? by_user
                                                   : std::tie(time, id) > std::tie(counted_time, counted_id);
      if (marks == 1 || better) {
        counted_named = by_user;
        counted_time = time;
        counted_id = std::move(id);
      }
    }
  };

  std::unordered_set<std::string> days_;
  std::unordered_map<std::string, std::string> counted_mark_;  // day -> the id of its counted class mark
};

// Of each pupil's day of the school (`org_id`) holding marks of no class
// beside one class's mark, or marks of two classes of which all but at most
// one had their class taken, one mark stays: under the named class's id and
// class (of taken classes alone, the latest change's),
// with the content of the latest change (its time, then the sync rule,
// second_is_newer), one version above every copy when that content was
// another's. `gone` holds the ids of the marks folded in, `rewritten` the id
// of each kept mark whose content changed.
struct MergedDays {
  std::vector<std::string> gone;
  std::vector<std::string> rewritten;
};
MergedDays merge_marks_of_one_day(json::array& documents, std::string_view org_id);

// Whether `remote_copy`, a mark of no class whose delete is queued, was
// changed after the class's mark of its pupil's day in `marks` (the school's
// register) took it in, by its time of change: a correction a build beside
// this one made while the merge's delete waited. Its delete is then not
// sent; the pull brings it and the merge takes it in (queuing the delete
// again). The previous release stamps no time on a correction, so its
// correction that crosses the merge is not seen.
bool changed_since_its_merge(const json::array& marks, std::string_view org_id, const json::value& remote_copy);

// Why such a delete was settled unsent.
inline constexpr std::string_view kChangedSinceItsMerge =
    "the mark of no class changed on the remote since it was merged; the next pull takes the change in";

}  // namespace oak
