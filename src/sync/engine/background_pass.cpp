/*
 * Reads the stored database settings once, works out from them how long the background loop waits,
 * and runs a full synchronisation for each organisation that qualifies. The wait is settled before
 * the runs, so settings changed during a run count from the next pass.
 */
#include "sync/engine/background_pass.hpp"

#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/sync_run.hpp"
#include "sync/engine/sync_state.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::chrono::seconds kDefaultWait{240};

bool is_hybrid_background(const json::object& document) {
  const json::value* mode = document.if_contains("mode");
  return mode != nullptr && mode->is_string() && mode->get_string() == "hybrid" && flag_member(document, "backgroundSync");
}

}  // namespace

std::chrono::seconds background_wait_after_pass(const json::array& settings) {
  for (const json::value& document : settings) {
    if (!document.is_object() || !is_hybrid_background(document.get_object())) continue;
    const json::value* interval = document.get_object().if_contains("syncIntervalSeconds");
    std::optional<std::uint64_t> seconds;
    // A JSON integer may be held as signed or unsigned, so both are read; a negative number, a
    // fraction or a text leaves `seconds` empty and gives the default.
    if (interval != nullptr && interval->is_uint64()) seconds = interval->get_uint64();
    if (interval != nullptr && interval->is_int64() && interval->get_int64() >= 0) {
      seconds = static_cast<std::uint64_t>(interval->get_int64());
    }
    if (!seconds) return kDefaultWait;
    // The comparison comes first because the unsigned subtraction would wrap below 60: 300 gives
    // 240, 45 gives 0.
    return std::chrono::seconds(*seconds < 60 ? 0 : static_cast<std::int64_t>(*seconds - 60));
  }
  return kDefaultWait;
}

std::chrono::seconds background_sync_pass(const std::filesystem::path& data_root) {
  auto settings = load_collection(db_dir_path(data_root), kDatabaseSettings);
  // No pass: the loop goes back to its 60-second sleep.
  if (!settings) return std::chrono::seconds(0);
  const std::chrono::seconds wait = background_wait_after_pass(*settings);
  if (sync_state().in_progress()) return wait;
  for (const json::value& document : *settings) {
    if (!document.is_object()) continue;
    const json::object& object = document.get_object();
    const json::value* org = object.if_contains("orgId");
    if (org == nullptr || !org->is_string() || org->get_string().empty()) continue;
    // `autoSync` decides only whether a run starts, not the wait. The run's result is dropped, so
    // a failure for one organisation does not keep the next from its run.
    if (!is_hybrid_background(object) || !flag_member(object, "autoSync")) continue;
    (void)run_sync(data_root, std::string(org->get_string()), SyncDirection::full);
  }
  return wait;
}

}  // namespace oak
