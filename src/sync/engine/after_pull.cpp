#include "sync/engine/after_pull.hpp"

#include <atomic>

namespace oak {
namespace {

std::atomic<AfterPull> registered_step{nullptr};

}  // namespace

AfterPull set_after_pull(AfterPull step) { return registered_step.exchange(step); }

Status run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                      const json::object* settings_before, const json::object* arrived) {
  const AfterPull step = registered_step.load();
  if (step == nullptr) return {};
  return step(data_root, org_id, settings_before, arrived);
}

}  // namespace oak
