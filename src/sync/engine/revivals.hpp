// Records brought back by an import or a restore (the change queue's
// "revive" entries): before a run moves anything, it withdraws the school's
// deletion records of them from the remote database, so the records travel
// again as creates, instead of being removed on every device as deleted
// ones. A delete this device held when the record came back (pulled or
// made here, deletes_seen.hpp) is withdrawn whatever its time, and so is one
// it had not seen made before: one made since (another device's later
// decision) stands, and the run removes the record here again. Runs in every direction; a failure moves nothing, like deletion
// records that cannot be read. Thread-safe per client.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/engine/remote_deletions.hpp"

namespace oak {

// `deleted` without the revived records, once their deletion records are
// gone from the remote and the revive entries are marked completed.
Result<DeletedIds> withdraw_revived_deletions(RemoteCollection& deletions, const std::filesystem::path& db_dir,
                                              std::string_view org_id, DeletedIds deleted);

}  // namespace oak
