// The pull of one collection: the school's remote copies read through one
// cursor and merged in one modify_collection. A newer remote copy replaces
// the local one, a new one is added, and a record deleted on some device is
// removed here and its remote copy deleted; a copy another school's record
// holds the id of, one the store cannot hold, a record with an outstanding
// delete here, a record naming no school and one whose `_id` is neither a
// text nor an ObjectId are passed over. Copies of one id in two spellings are
// copies of one record: the newest is kept, and the record counts once.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "sync/engine/cycle_params.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

// `moved` counts the local records added or replaced, `conflicts` the remote
// copies older than the local one. What arrived before a failed read is
// merged all the same.
Result<PhaseCounts> pull_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote,
                               const DeletedIds& deleted);

}  // namespace oak
