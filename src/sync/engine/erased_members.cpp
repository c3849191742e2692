#include "sync/engine/erased_members.hpp"

#include <atomic>

namespace oak {
namespace {

std::atomic<MembersErased> members_erased_step{nullptr};

}  // namespace

void set_members_erased(MembersErased step) { members_erased_step.store(step); }

void run_members_erased(const std::filesystem::path& db_dir, std::string_view org_id, const json::array& erased,
                        const json::array& left) {
  const MembersErased step = members_erased_step.load();
  if (step != nullptr && !erased.empty()) step(db_dir, org_id, erased, left);
}

}  // namespace oak
