// The body of one run: the school's deletes read from the remote, the queue
// phase (direction "full"), then for each synchronised collection its push
// and pull, each collection logged once. Every remote filter names the school
// as well as the id. Not thread-safe on its own: the run holds the single-run
// flag around it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/result.hpp"
#include "platform/file_stamp.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"

namespace oak {

// Fails with "Sync cancelled" when the cancel flag was found set (what was
// written stays written), or with the queue's listing text.
Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters);

// What stood before the after-pull steps ran: the ids of the school's
// pending queue entries and the stamp of each synchronised collection's file.
struct BeforeFollowUps {
  std::set<std::string> queued;
  std::map<std::string, std::optional<FileStamp>, std::less<>> files;
};
BeforeFollowUps before_follow_ups(const CycleParams& params);

// What a full run's after-pull steps wrote (the journal's corrections of a
// record edited on two devices), pushed in the same run: each collection
// whose file they wrote or that an entry queued since names (a school that
// queues nothing on save is found by its files). The remote then holds the
// corrections before any other device runs, so no two devices correct the
// same difference. A failure is logged and counted as failed, never failing
// the run that already moved its records.
void send_written_after_pull(RemoteClient& client, const CycleParams& params, CycleCounters& counters,
                             const BeforeFollowUps& before);

}  // namespace oak
