// The push of one collection: each of the school's local documents decided
// against its remote copy. Equal copies are left alone, a newer remote copy
// replaces the local one, a newer local copy replaces the remote one, and a
// record deleted on another device is removed on both sides. Copies a killed
// batch left pending count as the remote copy where they are the newest.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/run_records.hpp"

namespace oak {

// `moved` counts the remote copies written, `conflicts` the local copies a
// newer remote one replaced. A failed read of the remote copies fails the
// push: the remote is never overwritten blindly.
Result<PhaseCounts> push_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote,
                               RemoteCollection& pending_remote, const RunRecords& records);

}  // namespace oak
