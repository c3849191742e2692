// What a run reads from the remote database before it moves anything: the
// school's deletes (less those of records an import or a restore brought
// back, or of pupils money was taken for here since, whose deletion records
// it withdraws first), and the copies batches that did not finish left
// pending.
#pragma once

#include <vector>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

struct RunRecords {
  DeletedIds deleted;
  PendingWrites pending;  // only those written before the last ten minutes
  // Pupils another device deleted that this one brings back, for money taken
  // here since (pupils_kept_for_money.hpp): their deletes are withdrawn.
  std::vector<KeptPupil> kept_pupils;
};

// Fails when the deletion records or the pending copies cannot be read.
Result<RunRecords> load_run_records(RemoteClient& client, const CycleParams& params);

}  // namespace oak
