#include "sync/engine/after_pull.hpp"

#include <mutex>
#include <vector>

#include "core/side_effect_failure.hpp"

namespace oak {
namespace {

struct Steps {
  std::mutex mutex;
  std::vector<AfterPull> steps;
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

void run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                    const json::object* settings_before) {
  std::vector<AfterPull> steps;
  {
    Steps& all = registered();
    const std::lock_guard lock(all.mutex);
    steps = all.steps;
  }
  for (const AfterPull step : steps) {
    if (Status done = step(data_root, org_id, settings_before); !done) {
      report_side_effect_failure("sync", "figures after pull failed", done.error());
    }
  }
}

}  // namespace oak
