#include "sync/engine/sync_cycle.hpp"

#include <string>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/synced_collections.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/pull_phase.hpp"
#include "sync/engine/push_phase.hpp"
#include "sync/engine/queue_phase.hpp"
#include "sync/engine/run_records.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {

Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters) {
  // The school's deletes, read once: a record deleted on any device is
  // neither sent, pushed nor pulled again. When they cannot be read, nothing
  // moves in this run, the queue included, so nothing can bring a deleted
  // record back.
  Result<RunRecords> records = load_run_records(client, params);
  if (records && params.direction == SyncDirection::full) OAK_TRY(queue_phase(client, params, counters, records->deleted));
  const bool push = params.direction != SyncDirection::pull;
  const bool pull = params.direction != SyncDirection::push;
  RemoteCollection pending = remote_of(client, params, kRemotePendingWrites);
  for (std::string_view collection : synced_collections()) {
    if (run_cancelled(params)) return fail(std::string(kSyncCancelled));
    const auto start = sync_clock().monotonic();
    RemoteCollection remote = remote_of(client, params, collection);
    auto failure_entry = [&](std::string_view operation, std::string error) {
      ++counters.failed;
      log_run_entry(params, {{"operation", operation},
                         {"collection", collection},
                         {"status", "failed"},
                         {"error", std::move(error)},
                         {"durationMs", elapsed_ms_since(start)}});
    };
    if (!records) {
      failure_entry(push ? "push" : "pull", records.error());
      continue;
    }
    bool stopped = false;
    if (push) {
      auto pushed = push_phase(params, collection, remote, pending, *records);
      if (!pushed) {
        failure_entry("push", pushed.error());
        continue;
      }
      counters.pushed += pushed->moved;
      counters.pulled += pushed->replaced_here;
      counters.add_failed(pushed->passed_over);
      counters.conflicts += pushed->conflicts;
      stopped = pushed->cancelled;
    }
    if (pull && !stopped) {
      auto pulled = pull_phase(params, collection, remote, records->deleted);
      if (!pulled) {
        failure_entry("pull", pulled.error());
        continue;
      }
      counters.pulled += pulled->moved;
      counters.conflicts += pulled->conflicts;
      counters.add_failed(pulled->passed_over);
      stopped = pulled->cancelled;
    }
    log_run_entry(params, {{"operation", direction_text(params.direction)},
                       {"collection", collection},
                       {"status", "success"},
                       {"durationMs", elapsed_ms_since(start)}});
    if (stopped) return fail(std::string(kSyncCancelled));
  }
  return {};
}

}  // namespace oak
