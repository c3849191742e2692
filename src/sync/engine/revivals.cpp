#include "sync/engine/revivals.hpp"

#include <string>
#include <vector>

#include "json/json_members.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {

Result<DeletedIds> withdraw_revived_deletions(RemoteCollection& deletions, const std::filesystem::path& db_dir,
                                              std::string_view org_id, DeletedIds deleted) {
  std::vector<std::string> entries;
  std::vector<DeletedRecord> withdrawn;
  for (const json::value& entry : list_pending_sync_queue(db_dir, org_id)) {
    const json::object& object = entry.get_object();
    if (text_member(object, "operation") != sync_operation_text(SyncOperation::revive)) continue;
    entries.push_back(text_member_or(object, "_id"));
    DeletedRecord record{text_member_or(object, "collection"), text_member_or(object, "documentId")};
    if (deleted.contains(record.collection, json::value(record.document_id))) withdrawn.push_back(std::move(record));
  }
  if (entries.empty()) return deleted;
  OAK_TRY(withdraw_remote_deletions(deletions, org_id, withdrawn));
  for (const DeletedRecord& record : withdrawn) deleted.erase(record.collection, record.document_id);
  OAK_TRY(complete_sync_queue_entries(db_dir, entries));
  return deleted;
}

}  // namespace oak
