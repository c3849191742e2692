// The change queue: after a write of a synchronised collection by an
// organisation whose database settings have mode "hybrid" or "mongodb" (and,
// for an update, `syncAfterSave` not false: a run's push compares every
// record, but a delete leaves nothing to compare, so it is always queued),
// the change is recorded as a SyncQueueEntry in
// the local collection `sync_queue`, for the remote synchronisation to replay.
// An outstanding ("pending" or "failed") entry of the same document and
// operation is reused rather than duplicated.
//
// Thread-safe: recording and marking each hold `sync_queue` through
// modify_collection, so a mark from the background thread and a recording by
// a command never overwrite each other. All functions take the store folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "store/synced_collections.hpp"
#include "json/json.hpp"

namespace oak {

// `revive`: a record an import or a restore brought back; the next run
// withdraws its deletion record (sync/engine/revivals.hpp) and the record then
// travels as a create. It carries no payload and writes no remote copy.
enum class SyncOperation { update, remove, revive };
// A delete's and a revive's entry also carry the millisecond they were made
// (`createdAt` reads whole seconds): a revive withdraws only a delete made
// before it.
inline constexpr std::string_view kMadeAtMs = "madeAtMs";
// A revive's entry carries the delete of its record this device had seen
// when it was made (deletes_seen.hpp), which it withdraws whatever its time.
inline constexpr std::string_view kDeleteSeen = "deleteSeen";
// "update", "delete" or "revive", as stored in `operation`.
std::string_view sync_operation_text(SyncOperation operation);

// Whether the organisation's writes are queued; an unreadable settings
// collection counts as no settings (false).
bool sync_after_save_enabled(const std::filesystem::path& db_dir, std::string_view org_id);

// The hooks the document operations call after a successful write, while
// they still hold the written collection (ModifyOptions::after_write), so the
// newest queued payload is the stored document. The entry is recorded when
// the change commits, together with its files (modify_collection_at_commit).
// They never fail and report nothing: the write stands whatever happens here.
void enqueue_upsert_change(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           const json::value& document);
// A pupil's delete carries `removed`, the pupil as it was, as its payload.
void enqueue_delete_change(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           std::string_view document_id, const json::value* removed = nullptr);

// Records the change (reusing an outstanding entry) and gives the entry.
// Fails with the queue's read or write text; nothing is written then.
Result<json::object> enqueue_sync_change(const std::filesystem::path& db_dir, std::string_view org_id,
                                         std::string_view collection, SyncOperation operation,
                                         std::string_view document_id, std::optional<json::value> payload);

// Whether the organisation's settings name a remote database (mode "hybrid"
// or "mongodb"), whatever `syncAfterSave` says; an unreadable settings
// collection counts as no settings (false).
bool syncs_with_remote(const std::filesystem::path& db_dir, std::string_view org_id);

// After an import or a restore wrote the school's records `ids` of
// `collection` (a synchronised one): the records come back for good. Each
// gets one outstanding "revive" entry, and an outstanding delete of one of
// them, never sent, is dropped: the record it would remove is back. Only for
// a school that syncs with a remote database; one write of the queue, inside
// the caller's change. Fails with the queue's read or write text.
Status record_revivals(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                       std::span<const std::string> ids);

// Marks the entries `entry_ids` "completed" in one write of the queue.
Status complete_sync_queue_entries(const std::filesystem::path& db_dir, std::span<const std::string> entry_ids);

// Sets the first entry with `entry_id` to `status` with `retry_count`, stamps
// it, and sets or (without `error`) removes its `error`. An unknown id or an
// unreadable queue changes nothing and is success; a queue lock that cannot
// be taken or a failed write is a failure.
Status mark_sync_queue_entry(const std::filesystem::path& db_dir, std::string_view entry_id, std::string_view status,
                             std::uint64_t retry_count, const std::optional<std::string>& error);

// The organisation's entries in stored order; all of them, or only the
// outstanding ones. A read error gives an empty list.
json::array list_sync_queue(const std::filesystem::path& db_dir, std::string_view org_id);
json::array list_pending_sync_queue(const std::filesystem::path& db_dir, std::string_view org_id);

// "pending" or "failed": sent again by later runs and reused by new changes.
bool is_outstanding_sync_entry(const json::value& entry);

}  // namespace oak
