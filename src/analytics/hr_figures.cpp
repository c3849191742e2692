#include <algorithm>

#include "analytics/figure_sets.hpp"
#include "analytics/org_collections.hpp"
#include "analytics/reading_rules.hpp"
#include "lists/iso_time.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::int64_t kNewHireSpanMs = 30 * 86'400'000LL;

bool is_new_hire(const json::value& user, std::int64_t cutoff) {
  if (!user.is_object()) return false;
  const json::value* created = user.get_object().if_contains("createdAt");
  if (created == nullptr || !created->is_string()) return false;
  auto millis = iso_string_to_millis(std::string_view(created->get_string()));
  return millis && *millis >= cutoff;  // no upper bound: a future date counts
}

std::size_t tasks_naming(const json::array& tasks, std::string_view word) {
  return std::count_if(tasks.begin(), tasks.end(), [&](const json::value& task) {
    return task.is_object() && field_contains_text(task.get_object(), "name", word);
  });
}

}  // namespace

json::object hr_figures(const json::array& users, const json::array& tasks, std::int64_t now) {
  const std::int64_t cutoff = std::max<std::int64_t>(now, 0) - kNewHireSpanMs;
  const std::size_t employees = users.size();
  const auto new_hires = static_cast<std::size_t>(
      std::count_if(users.begin(), users.end(), [&](const json::value& user) { return is_new_hire(user, cutoff); }));
  const std::size_t interviews = tasks_naming(tasks, "interview");
  const std::size_t training = tasks_naming(tasks, "training");
  return json::object{
      {"employees", json::object{{"employees", count_text(employees)},
                                 {"newHires", count_text(new_hires)},
                                 {"openPositions", "5"},
                                 {"employeesProgress", progress_percent(static_cast<double>(employees), 200)},
                                 {"newHiresProgress", progress_percent(static_cast<double>(new_hires), 10)},
                                 {"positionsProgress", 25}}},
      {"activities", json::object{{"interviewsScheduled", count_text(interviews)},
                                  {"leavesApproved", "87"},
                                  {"trainingSessions", count_text(training)},
                                  {"interviewsProgress", progress_percent(static_cast<double>(interviews), 30)},
                                  {"leavesProgress", 87},
                                  {"trainingProgress", progress_percent(static_cast<double>(training), 60)}}},
  };
}

Result<json::object> hr_figures_for_org(const AppState& app, std::string_view org_id, std::int64_t now) {
  OAK_ASSIGN_OR_RETURN(auto read, read_org_collections(app, org_id, {kUsers, kTasks}));
  return hr_figures(read[0], read[1], now);
}

}  // namespace oak
