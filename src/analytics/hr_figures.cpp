#include <algorithm>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "lists/iso_time.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::int64_t kNewHireSpanMs = 30 * 86'400'000LL;

constexpr std::string_view kUserFields[] = {"createdAt"};
constexpr std::string_view kTaskFields[] = {"name"};
constexpr std::string_view kLeaveFields[] = {"status"};

template <MemberReader User>
bool is_new_hire(const User& user, std::int64_t cutoff) {
  const std::optional<std::string_view> created = user.text("createdAt");
  if (!created) return false;
  auto millis = iso_string_to_millis(*created);
  return millis && *millis >= cutoff;  // no upper bound: a future date counts
}

template <class Documents>
std::size_t tasks_naming(const Documents& tasks, std::string_view word) {
  std::size_t count = 0;
  for_each_document(tasks, [&](const auto& task) { count += field_contains_text(task, "name", word) ? 1 : 0; });
  return count;
}

// A figure counted from records the school may keep none of: with none
// there is nothing to count, and the figure and its progress are null, never
// a number made up; with some, their count (0 included).
struct CountedFigure {
  json::value count;
  json::value progress;
};
CountedFigure counted_if_kept(bool kept, std::size_t count, double target) {
  if (!kept) return {nullptr, nullptr};
  return {json::value(count_text(count)), json::value(progress_percent(static_cast<double>(count), target))};
}

}  // namespace

template <class Documents>
json::object hr_figures(const Documents& users, const Documents& tasks, const Documents& leave_requests,
                        std::int64_t now) {
  const std::int64_t cutoff = std::max<std::int64_t>(now, 0) - kNewHireSpanMs;
  const std::size_t employees = users.size();
  std::size_t new_hires = 0;
  for_each_document(users, [&](const auto& user) { new_hires += is_new_hire(user, cutoff) ? 1 : 0; });
  // No command keeps tasks: a school without any has no interviews or
  // training sessions to count.
  const CountedFigure interviews = counted_if_kept(tasks.size() > 0, tasks_naming(tasks, "interview"), 30);
  const CountedFigure training = counted_if_kept(tasks.size() > 0, tasks_naming(tasks, "training"), 60);
  // Approved as the leave requests' own lists read a status: the page's
  // "Approved", byte for byte ("approved" is listed under no "Approved").
  std::size_t leaves_approved = 0;
  for_each_document(leave_requests,
                    [&](const auto& leave) { leaves_approved += status_is(leave, "Approved") ? 1 : 0; });
  // The school keeps no record of open positions at all.
  return json::object{
      {"employees", json::object{{"employees", count_text(employees)},
                                 {"newHires", count_text(new_hires)},
                                 {"openPositions", nullptr},
                                 {"employeesProgress", progress_percent(static_cast<double>(employees), 200)},
                                 {"newHiresProgress", progress_percent(static_cast<double>(new_hires), 10)},
                                 {"positionsProgress", nullptr}}},
      {"activities", json::object{{"interviewsScheduled", interviews.count},
                                  {"leavesApproved", count_text(leaves_approved)},
                                  {"trainingSessions", training.count},
                                  {"interviewsProgress", interviews.progress},
                                  {"leavesProgress", progress_percent(static_cast<double>(leaves_approved), 100)},
                                  {"trainingProgress", training.progress}}},
  };
}

template json::object hr_figures(const json::array&, const json::array&, const json::array&, std::int64_t);
template json::object hr_figures(const IndexedDocuments&, const IndexedDocuments&, const IndexedDocuments&,
                                 std::int64_t);

Result<json::object> hr_figures_for_org(const AppState& app, std::string_view org_id, std::int64_t now) {
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collection_texts(app, org_id,
                                                            {{kUsers, kUserFields},
                                                             {kTasks, kTaskFields},
                                                             {kLeaveRequests, kLeaveFields}}));
  return hr_figures(read[0].documents(), read[1].documents(), read[2].documents(), now);
}

}  // namespace oak
