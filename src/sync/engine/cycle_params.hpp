// A run's parameters and counts, and what each of its phases (the queue
// replay, the push and the pull of each collection) reads of them: the cancel
// flag, the remote collection of a local one, the log entries, and the store
// options a run's local changes use.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/collection_store.hpp"
#include "json/json.hpp"
#include "sync/engine/push_writes.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/sync_run.hpp"

namespace oak {

struct CycleParams {
  std::string database_name;
  SyncDirection direction = SyncDirection::full;
  std::filesystem::path db_dir;
  std::string org_id;
  std::string collection_prefix;
  std::uint64_t retry_limit = 5;
  const std::atomic<bool>* cancel = nullptr;
  // The school's settings as they stood before the run (null: none), kept
  // in the note each commit of pulled records leaves (arrival_follow_ups.hpp).
  const json::object* settings_before = nullptr;
};

struct CycleCounters {
  std::uint64_t pushed = 0;
  std::uint64_t pulled = 0;
  std::uint64_t failed = 0;
  std::uint64_t conflicts = 0;
  std::vector<FailedRecord> failed_records;
  std::vector<KeptPupil> kept_pupils;
  std::vector<KeptMoney> kept_money;
  // By "<collection>\n<documentId>", the most documents one phase passed over under it.
  std::unordered_map<std::string, std::size_t> named;

  // Counts and names each document a phase passed over, once a run: the
  // push and the pull of a full run may pass over the same record, while two
  // remote documents of one id in two spellings are two documents of a phase.
  void add_failed(std::span<const FailedRecord> records);
};

inline constexpr std::string_view kSyncCancelled = "Sync cancelled";

// Remote documents are read in pages of this many, in cursor order.
inline constexpr std::uint64_t kRemotePage = 100;

// What the push or the pull of one collection did: `moved` counts what went
// the phase's way, `replaced_here` the local records the push replaced with
// a newer remote copy (pulled, for the run's counts), `failed` the records
// that could not leave (refused, or too large for the remote database).
struct PhaseCounts {
  std::uint64_t moved = 0;
  std::uint64_t replaced_here = 0;
  std::uint64_t conflicts = 0;
  std::vector<FailedRecord> passed_over;  // counted as failed by the run
  bool cancelled = false;
};

// Whether the run's cancel flag is set.
bool run_cancelled(const CycleParams& params);

// The remote collection that holds the school's copies of `collection`.
RemoteCollection remote_of(RemoteClient& client, const CycleParams& params, std::string_view collection);

// One entry of the school's sync log; a log that cannot be written fails nothing.
void log_run_entry(const CycleParams& params, json::object entry);

// One "skipped" log entry per document passed over, naming it.
void log_skipped(const CycleParams& params, std::string_view operation, std::string_view collection,
                 const std::vector<SkippedDocument>& skipped);
// log_skipped, each document also in `counts.passed_over`, to be counted as
// failed and named in the run's answer.
void pass_over(const CycleParams& params, PhaseCounts& counts, std::string_view operation,
               std::string_view collection, const std::vector<SkippedDocument>& skipped);

// Why a local record changed in a run: the remote copy won the merge.
inline constexpr std::string_view kReplacedByRemoteCopy = "the remote copy is newer: it replaced the local one";

// One "replaced" log entry per local record a run replaced with its remote
// copy, naming it, in one write of the log.
void log_replaced(const CycleParams& params, std::string_view operation, std::string_view collection,
                  std::span<const json::value> ids);

// The options of a run's local changes: a collection file that cannot be
// read is left as it is, never overwritten.
ModifyOptions run_change_options();

}  // namespace oak
