/*
 * Counts attendance records by status, either for one day or for the academic term current at a
 * given moment. The day figures count whatever the register's own filtering returns. The term
 * figures go over the collection's indexed text twice: first to learn which days carry class
 * marks, then to filter and count. Both paths share one list of statuses, whose order also decides
 * which counter the attendance rate reads.
 */
#include "school/attendance/attendance_stats.hpp"

#include <array>
#include <cmath>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "lists/filters.hpp"
#include "lists/iso_time.hpp"
#include "school/attendance/attendance_register.hpp"
#include "school/school_term/academic_term.hpp"
#include "school/lookups/org_lookup.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_fields.hpp"
#include "school/settings/school_settings.hpp"
#include "org_documents/org_document_texts.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "sync/engine/marks_of_one_day.hpp"

namespace oak {
namespace {

// "present" has to stay first: attendance_term_stats takes counted[0] as the number present.
constexpr std::array<std::string_view, 4> kCountedStatuses = {"present", "absent", "late", "excused"};

std::optional<std::string> as_filter(std::optional<std::string_view> text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

Result<json::object> attendance_day_stats(const AppState& app, const Caller& caller, std::string_view date,
                                          std::optional<std::string_view> class_id) {
  if (!is_date_text(date)) return fail(not_a_date_text("date"));
  AttendanceFilters filters;
  filters.date = std::string(date);
  filters.class_id = as_filter(class_id);
  OAK_ASSIGN_OR_RETURN(json::array records, attendance_matching(app, caller, filters));
  return total_and_counts(records, "status", kCountedStatuses);
}

Result<json::object> attendance_term_stats(const AppState& app, const Caller& caller,
                                           std::optional<std::string_view> class_id, std::int64_t now_ms) {
  OAK_ASSIGN_OR_RETURN(const std::optional<json::object> settings, stored_school_settings(app, caller.company_id));
  const json::value term = academic_term_json(current_academic_term(settings ? &*settings : nullptr, now_ms));
  // A term without an endDate leaves `end` empty; every non-empty date sorts after it, so nothing
  // is counted. A missing startDate only removes the lower bound.
  const std::string_view start = text_member(term, "startDate").value_or("");
  const std::string_view end = text_member(term, "endDate").value_or("");

  const FilterValue of_class = as_filter(class_id);
  // One pass over the register's index: only the members the figures read.
  constexpr std::string_view kFields[] = {"_id",       "date",      "classId",  "studentId",
                                          "status",    "classTaken", "changedAt", "createdAt"};
  OAK_ASSIGN_OR_RETURN(std::shared_ptr<const CollectionText> read,
                       read_collection_text(app.db_dir(), kSchoolAttendance, kFields));
  // A pupil's day is one mark: one of no class beside a class's is passed over.
  const DaysWithClassMarks days = DaysWithClassMarks::of([&](const auto& use) {
    // The class filter is left to the second pass, so this one offers the organisation's marks of
    // every class and date when the days are worked out.
    for (std::size_t position = 0; position < read->size(); ++position) {
      if (belongs_to_org(*read, position, caller.company_id)) use(IndexedMembers(read->index(), read->text(), position));
    }
  });
  std::int64_t total = 0;
  std::array<std::int64_t, kCountedStatuses.size()> counted{};
  for (std::size_t position = 0; position < read->size(); ++position) {
    if (!belongs_to_org(*read, position, caller.company_id)) continue;
    const IndexedMembers record(read->index(), read->text(), position);
    if (!days.counted(record) || !match_attendance_filters(std::nullopt, of_class, std::nullopt, record)) continue;
    // A date that names no day (old data, a sync) is in no term.
    const std::string_view date = record.text("date").value_or("");
    // Compared as text, which for year-first dates is calendar order. In a term from 2025-01-13 to
    // 2025-04-11, a mark of 2025-04-11 counts and one of 2025-04-12 does not.
    if (!day_of_stored_date(date) || date < start || date > end) continue;
    // Raised before the status is looked at, so a mark with an unlisted status is in the total but
    // in none of the four counts.
    ++total;
    const std::string_view status = record.text("status").value_or("");
    for (std::size_t i = 0; i < kCountedStatuses.size(); ++i) counted[i] += status == kCountedStatuses[i] ? 1 : 0;
  }
  json::object stats{{"total", total}};
  for (std::size_t i = 0; i < kCountedStatuses.size(); ++i) stats[kCountedStatuses[i]] = counted[i];
  const std::int64_t present = counted[0];
  // Without records the division would be 0/0, hence the fixed 0. Only "present" counts towards
  // the rate: 17 present and 2 late of 20 give 85, and 1 present of 8 is 12.5, rounded to 13.
  stats["attendanceRate"] = total == 0 ? 0.0 : std::round(static_cast<double>(present) / total * 100.0);
  stats["term"] = term;
  return stats;
}

Result<json::object> attendance_term_stats_now(const AppState& app, const Caller& caller,
                                               std::optional<std::string_view> class_id) {
  return attendance_term_stats(app, caller, class_id, now_millis());
}

}  // namespace oak
