#include "sync/engine/revivals.hpp"

#include <string>
#include <vector>

#include "json/json_members.hpp"
#include "lists/iso_time.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// When the revive entry or the delete was made, to the millisecond where it
// says, else by its time text.
std::optional<std::int64_t> made_at(std::optional<std::int64_t> millis, std::string_view text) {
  return millis ? millis : iso_string_to_millis(text);
}

// A delete this device held when the record came back (pulled or made
// here) is one the restore or import chose to undo, whatever its time.
// Another, made after the record came back, is a later decision: it stands.
// One of no readable time is taken as the older, and so is one made in the
// same millisecond.
bool withdrawn_by(const Deletion& deletion, const json::object& revive) {
  if (const json::value* seen = revive.if_contains(kDeleteSeen); seen != nullptr && seen->is_object()) {
    const json::object& held = seen->get_object();
    if (text_member_or(held, "deletedAt") == deletion.deleted_at &&
        integer_member(held, "deletedAtMs") == deletion.deleted_at_ms) {
      return true;
    }
  }
  const std::optional<std::int64_t> deleted = made_at(deletion.deleted_at_ms, deletion.deleted_at);
  const std::optional<std::int64_t> revived =
      made_at(integer_member(revive, kMadeAtMs), text_member_or(revive, "createdAt"));
  return !deleted || !revived || *deleted <= *revived;
}

}  // namespace

Result<DeletedIds> withdraw_revived_deletions(RemoteCollection& deletions, const std::filesystem::path& db_dir,
                                              std::string_view org_id, DeletedIds deleted) {
  std::vector<std::string> entries;
  std::vector<DeletedRecord> withdrawn;
  for (const json::value& entry : list_pending_sync_queue(db_dir, org_id)) {
    const json::object& object = entry.get_object();
    if (text_member(object, "operation") != sync_operation_text(SyncOperation::revive)) continue;
    entries.push_back(text_member_or(object, "_id"));
    DeletedRecord record{text_member_or(object, "collection"), text_member_or(object, "documentId")};
    const Deletion* deletion = deleted.find(record.collection, record.document_id);
    if (deletion != nullptr && withdrawn_by(*deletion, object)) {
      withdrawn.push_back(std::move(record));
    }
  }
  if (entries.empty()) return deleted;
  OAK_TRY(withdraw_remote_deletions(deletions, org_id, withdrawn));
  for (const DeletedRecord& record : withdrawn) deleted.erase(record.collection, record.document_id);
  OAK_TRY(complete_sync_queue_entries(db_dir, entries));
  return deleted;
}

}  // namespace oak
