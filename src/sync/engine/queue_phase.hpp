// The queue phase of a full run: each pending change of the school's queue
// sent in the order it was made, a delete with the record that tells the
// other devices. A change of a record deleted on some device is not sent; one
// whose payload the remote database cannot hold is settled and named in the
// log as skipped, never sent; a failed one follows the retry rule.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

// Sends the school's pending changes; a delete sent joins `deleted`. Fails
// with "Sync cancelled" when the cancel flag was found set.
Status queue_phase(RemoteClient& client, const CycleParams& params, CycleCounters& counters, DeletedIds& deleted);

// The status of a queued change after its attempt number `attempts` failed:
// "pending" while attempts is below the retry limit, else "failed".
std::string_view queue_status_after_failure(std::uint64_t attempts, std::uint64_t retry_limit);

// Entries of the organisation still "processing" (stranded by an earlier run
// that ended midway) go back to "pending", to be sent again.
Status release_stranded_queue_entries(const std::filesystem::path& db_dir, std::string_view org_id);

}  // namespace oak
