#include "sync/engine/run_records.hpp"

#include <cstdint>
#include <optional>

#include "core/clock.hpp"
#include "lists/iso_time.hpp"
#include "sync/engine/pupils_kept_for_money.hpp"
#include "sync/engine/revivals.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

// Pending copies younger than this may belong to a batch under way on
// another device, which removes them itself.
constexpr std::int64_t kPendingCopiesSettleAfterMs = 10 * 60 * 1000;

}  // namespace

Result<RunRecords> load_run_records(RemoteClient& client, const CycleParams& params) {
  RunRecords records;
  RemoteCollection deletions = remote_of(client, params, kRemoteDeletions);
  OAK_ASSIGN_OR_RETURN(DeletedIds deleted, load_remote_deletions(deletions, params.org_id));
  OAK_ASSIGN_OR_RETURN(records.kept_pupils, revive_pupils_paid_here(client, params, deleted));
  // Records an import or a restore brought back travel again: their deletion
  // records go before anything moves.
  OAK_ASSIGN_OR_RETURN(records.deleted,
                       withdraw_revived_deletions(deletions, params.db_dir, params.org_id, std::move(deleted)));
  RemoteCollection pending = remote_of(client, params, kRemotePendingWrites);
  OAK_ASSIGN_OR_RETURN(records.pending, load_pending_writes(pending, params.org_id));
  if (!records.pending.empty()) {
    const std::optional<std::int64_t> now = iso_string_to_millis(sync_clock().now_text());
    records.pending.keep_written_before(millis_to_iso_string(now.value_or(0) - kPendingCopiesSettleAfterMs));
  }
  return records;
}

}  // namespace oak
