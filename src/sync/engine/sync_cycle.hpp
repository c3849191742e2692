// The body of one run: the queue
// phase (direction "full"), then for each synchronised collection its push
// and pull, each collection logged once. Not thread-safe on its own: the run
// holds the single-run flag around it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.hpp"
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
};

struct CycleCounters {
  std::uint64_t pushed = 0;
  std::uint64_t pulled = 0;
  std::uint64_t failed = 0;
  std::uint64_t conflicts = 0;
};

inline constexpr std::string_view kSyncCancelled = "Sync cancelled";

// Fails with "Sync cancelled" when the cancel flag was found set (what was
// written stays written), or with the queue's listing text.
Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters);

// The status of a queued change after its attempt number `attempts` failed:
// "pending" while attempts is below the retry limit, else "failed".
std::string_view queue_status_after_failure(std::uint64_t attempts, std::uint64_t retry_limit);

// Entries of the organisation still "processing" (stranded by an earlier run
// that ended midway) go back to "pending".
Status release_stranded_queue_entries(const std::filesystem::path& db_dir, std::string_view org_id);

}  // namespace oak
