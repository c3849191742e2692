#include "sync/engine/sync_cycle.hpp"

#include <set>
#include <string>
#include <unordered_set>

#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "store/synced_collections.hpp"
#include "json/json_members.hpp"
#include "sync/queue/sync_queue.hpp"
#include "sync/engine/money_of_deleted_pupils.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/pull_phase.hpp"
#include "sync/engine/pupils_kept_for_money.hpp"
#include "sync/engine/push_phase.hpp"
#include "sync/engine/queue_phase.hpp"
#include "sync/engine/run_records.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

void add_push_counts(CycleCounters& counters, const PhaseCounts& pushed) {
  counters.pushed += pushed.moved;
  counters.pulled += pushed.replaced_here;
  counters.add_failed(pushed.passed_over);
  counters.conflicts += pushed.conflicts;
}

}  // namespace

Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters) {
  // The school's deletes, read once: a record deleted on any device is
  // neither sent, pushed nor pulled again. When they cannot be read, nothing
  // moves in this run, the queue included, so nothing can bring a deleted
  // record back.
  Result<RunRecords> records = load_run_records(client, params);
  if (records) {
    counters.kept_pupils.insert(counters.kept_pupils.end(), records->kept_pupils.begin(), records->kept_pupils.end());
  }
  // What a later restore or import finds this device held: the deletes read
  // here, in a commit of their own, as they change nothing here and are true
  // whatever the steps after them do (also when nothing is queued or pulled);
  // each delete the queue sends is noted in the commit that settles it.
  if (records) OAK_TRY(note_deletes_seen(params.db_dir, params.org_id, records->deleted.seen()));
  if (records && params.direction == SyncDirection::full) OAK_TRY(queue_phase(client, params, counters, records->deleted));
  const bool push = params.direction != SyncDirection::pull;
  const bool pull = params.direction != SyncDirection::push;
  // The till records held before the pull: money that arrives for a pupil
  // deleted here of whom no copy is left is named once, by the run that brings it.
  std::unordered_set<std::string> till_before;
  if (records && pull) {
    OAK_ASSIGN_OR_RETURN(till_before, till_records_held(params));
  }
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
      add_push_counts(counters, *pushed);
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
  // Money pulled for a pupil deleted by a device that never saw it keeps the pupil.
  if (records && pull) {
    OAK_ASSIGN_OR_RETURN(std::vector<KeptPupil> kept, bring_back_pupils_paid_unseen(params, records->deleted));
    counters.kept_pupils.insert(counters.kept_pupils.end(), kept.begin(), kept.end());
    OAK_ASSIGN_OR_RETURN(std::vector<KeptMoney> money,
                         money_of_deleted_pupils_pulled(params, records->deleted, till_before));
    counters.kept_money.insert(counters.kept_money.end(), money.begin(), money.end());
  }
  return {};
}

BeforeFollowUps before_follow_ups(const CycleParams& params) {
  BeforeFollowUps before;
  for (const json::value& entry : list_pending_sync_queue(params.db_dir, params.org_id)) {
    before.queued.insert(text_member_or(entry, "_id", ""));
  }
  for (std::string_view collection : synced_collections()) {
    before.files.emplace(collection, stamp_of_file(params.db_dir / local_collection_file_name(collection)));
  }
  return before;
}

void send_written_after_pull(RemoteClient& client, const CycleParams& params, CycleCounters& counters,
                             const BeforeFollowUps& before) {
  std::set<std::string> written;
  for (const json::value& entry : list_pending_sync_queue(params.db_dir, params.org_id)) {
    if (!before.queued.contains(text_member_or(entry, "_id", ""))) {
      written.insert(text_member_or(entry, "collection", ""));
    }
  }
  for (const auto& [collection, stamp] : before.files) {
    if (stamp_of_file(params.db_dir / local_collection_file_name(collection)) != stamp) written.insert(collection);
  }
  if (written.empty()) return;
  const auto failure_entry = [&](std::string_view collection, std::string error) {
    ++counters.failed;
    log_run_entry(params, {{"operation", "push"}, {"collection", collection}, {"status", "failed"}, {"error", std::move(error)}});
  };
  // Deletes read again: the push never sends a change of a deleted record.
  Result<RunRecords> records = load_run_records(client, params);
  if (!records) return failure_entry("*", records.error());
  CycleParams pushing = params;
  pushing.direction = SyncDirection::push;
  RemoteCollection pending = remote_of(client, params, kRemotePendingWrites);
  for (std::string_view collection : synced_collections()) {
    if (!written.contains(std::string(collection)) || run_cancelled(params)) continue;
    RemoteCollection remote = remote_of(client, params, collection);
    // The queue's entries for them are settled by the next run's queue phase, as in place.
    Result<PhaseCounts> pushed = push_phase(pushing, collection, remote, pending, *records);
    if (!pushed) {
      failure_entry(collection, pushed.error());
      continue;
    }
    add_push_counts(counters, *pushed);
  }
}

}  // namespace oak
