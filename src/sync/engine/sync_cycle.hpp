// The body of one run: the school's deletes read from the remote, the queue
// phase (direction "full"), then for each synchronised collection its push
// and pull, each collection logged once. Every remote filter names the school
// as well as the id. Not thread-safe on its own: the run holds the single-run
// flag around it.
#pragma once

#include <set>
#include <string>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"

namespace oak {

// Fails with "Sync cancelled" when the cancel flag was found set (what was
// written stays written), or with the queue's listing text.
Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters);

// The ids of the school's pending queue entries, before the after-pull steps run.
std::set<std::string> queued_entry_ids(const CycleParams& params);

// What a full run's after-pull steps wrote (the journal's corrections of a
// record edited on two devices), pushed in the same run: each collection that
// an entry queued since `queued_before` names. The remote then holds the
// corrections before any other device runs, so no two devices correct the
// same difference. A failure is logged and counted as failed, never failing
// the run that already moved its records.
void send_written_after_pull(RemoteClient& client, const CycleParams& params, CycleCounters& counters,
                             const std::set<std::string>& queued_before);

}  // namespace oak
