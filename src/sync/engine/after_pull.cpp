#include "sync/engine/after_pull.hpp"

#include <atomic>

#include "core/side_effect_failure.hpp"

namespace oak {
namespace {

std::atomic<AfterPull> registered_step{nullptr};

}  // namespace

void set_after_pull(AfterPull step) { registered_step.store(step); }

void run_after_pull(const std::filesystem::path& data_root, std::string_view org_id,
                    const json::object* settings_before) {
  const AfterPull step = registered_step.load();
  if (step == nullptr) return;
  if (Status done = step(data_root, org_id, settings_before); !done) {
    report_side_effect_failure("sync", "figures after pull failed", done.error());
  }
}

}  // namespace oak
