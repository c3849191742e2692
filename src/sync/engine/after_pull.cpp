/*
 * Keeps one mutex-guarded list of step functions for the whole process; a run works on its own
 * copy of that list and stops at the first failure.
 */
#include "sync/engine/after_pull.hpp"

#include <mutex>
#include <utility>

namespace oak {
namespace {

struct Steps {
  std::mutex mutex;
  AfterPullSteps steps;
};

Steps& registered() {
  static Steps steps;
  return steps;
}

}  // namespace

void add_after_pull(AfterPull step) {
  Steps& all = registered();
  const std::lock_guard lock(all.mutex);
  all.steps.push_back(step);
}

AfterPullSteps replace_after_pull_steps(AfterPullSteps steps) {
  Steps& all = registered();
  const std::lock_guard lock(all.mutex);
  std::swap(all.steps, steps);
  return steps;
}

Status run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                      const json::object* settings_before, const json::object* arrived) {
  // The steps are called outside the lock, from a copy: std::mutex is not recursive, so a step
  // that registered another would otherwise deadlock.
  AfterPullSteps steps;
  {
    Steps& all = registered();
    const std::lock_guard lock(all.mutex);
    steps = all.steps;
  }
  for (const AfterPull step : steps) OAK_TRY(step(data_root, org_id, settings_before, arrived));
  return {};
}

}  // namespace oak
