#include "sync/engine/marks_of_one_day.hpp"

#include <algorithm>
#include <map>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/change_times.hpp"
#include "store/change_versions.hpp"
#include "sync/engine/document_merge.hpp"

namespace oak {
namespace {

// The marks of one pupil's day, by position.
struct DayMarks {
  std::vector<std::size_t> of_a_class;
  std::vector<std::size_t> of_no_class;
  std::size_t named = 0;  // the class marks whose class a user named
};

// Whether `second` is the later change of the pupil's day: its time first
// (two marks of one day are two records, whose versions count apart), then
// the sync rule.
bool later_change(const json::value& first, const json::value& second) {
  const std::string_view first_time = copy_time_text(first);
  const std::string_view second_time = copy_time_text(second);
  if (first_time != second_time) return second_time > first_time;
  return second_is_newer(first, second);
}

// The class's mark holding `latest`'s content: what the class's mark is (its
// id, school, pupil, day and class) as it was, one version above both, with
// the time of the change it carries.
json::value class_mark_with(const json::value& class_mark, const json::value& latest) {
  json::object mark = latest.get_object();
  constexpr std::string_view kWhatTheMarkIs[] = {"_id", "orgId", "studentId", "date", "classId", kClassTakenKey};
  for (std::string_view key : kWhatTheMarkIs) {
    if (const json::value* held = class_mark.get_object().if_contains(key)) {
      mark[key] = *held;
    } else {
      mark.erase(key);
    }
  }
  const std::uint64_t above = std::max(record_version(class_mark), record_version(latest));
  mark["version"] = static_cast<std::int64_t>(version_after(above));
  if (!mark.contains(kChangedAtKey)) mark[kChangedAtKey] = copy_time_text(latest);
  return mark;
}

}  // namespace

MergedDays merge_marks_of_one_day(json::array& documents, std::string_view org_id) {
  std::map<std::string, DayMarks> days;
  for (std::size_t position = 0; position < documents.size(); ++position) {
    const json::value& record = documents[position];
    if (!record.is_object() || !belongs_to_org(record, org_id)) continue;
    const ValueMembers mark(record);
    std::optional<std::string> day = pupil_day_of(mark);
    if (!day) continue;
    DayMarks& marks = days[*std::move(day)];
    if (names_class(mark)) {
      marks.of_a_class.push_back(position);
      marks.named += class_named_by_user(mark);
    } else {
      marks.of_no_class.push_back(position);
    }
  }
  MergedDays merged;
  std::vector<std::size_t> dropped;
  for (const auto& [day, marks] : days) {
    // A day of marks of two classes both named by users (a pupil moved that
    // day) is left as it is.
    const bool of_one_class = marks.of_a_class.size() == 1 && !marks.of_no_class.empty();
    if (!of_one_class && (marks.of_a_class.size() < 2 || marks.named > 1)) continue;
    std::size_t kept = marks.of_a_class.front();
    for (std::size_t position : marks.of_a_class) {
      const bool named = class_named_by_user(ValueMembers(documents[position]));
      const bool kept_named = class_named_by_user(ValueMembers(documents[kept]));
      if (named != kept_named ? named : later_change(documents[kept], documents[position])) kept = position;
    }
    std::size_t latest = kept;
    for (const auto* group : {&marks.of_a_class, &marks.of_no_class}) {
      for (std::size_t position : *group) {
        if (position == kept) continue;
        if (later_change(documents[latest], documents[position])) latest = position;
        if (std::optional<std::string> id = id_member(documents[position], "_id")) merged.gone.push_back(*std::move(id));
        dropped.push_back(position);
      }
    }
    if (latest == kept) continue;
    documents[kept] = class_mark_with(documents[kept], documents[latest]);
    if (std::optional<std::string> id = id_member(documents[kept], "_id")) merged.rewritten.push_back(*std::move(id));
  }
  std::sort(dropped.begin(), dropped.end());
  for (auto position = dropped.rbegin(); position != dropped.rend(); ++position) {
    documents.erase(documents.begin() + static_cast<std::ptrdiff_t>(*position));
  }
  return merged;
}

bool changed_since_its_merge(const json::array& marks, std::string_view org_id, const json::value& remote_copy) {
  const ValueMembers copy(remote_copy);
  if (names_class(copy)) return false;
  const std::optional<std::string> day = pupil_day_of(copy);
  if (!day) return false;
  for (const json::value& record : marks) {
    if (!record.is_object() || !belongs_to_org(record, org_id)) continue;
    const ValueMembers mark(record);
    if (names_class(mark) && pupil_day_of(mark) == day) return copy_time_text(remote_copy) > copy_time_text(record);
  }
  return false;
}

}  // namespace oak
