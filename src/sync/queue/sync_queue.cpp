/*
 * Keeps the queue of local changes waiting for the remote database, as entries that move between
 * "pending", "failed" and "completed". Saves and deletes enter through the enqueue functions,
 * which check the school's settings and then record the change when the surrounding change
 * commits; enqueue_sync_change records at once. The listing functions give a school's entries, and
 * the completing and marking functions write back how each one went. Pending and failed entries
 * together are the outstanding ones: those are reused, listed for sending and cancelled by a
 * revival, while completed ones are left as they are.
 */
#include "sync/queue/sync_queue.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "json/json_members.hpp"
#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_names.hpp"
#include "sync/queue/deletes_seen.hpp"

namespace oak {

std::string_view sync_operation_text(SyncOperation operation) {
  switch (operation) {
    case SyncOperation::update: return "update";
    case SyncOperation::remove: return "delete";
    case SyncOperation::revive: return "revive";
  }
  return "update";
}

// A value that is not an object, or has no `status` text, is not outstanding, so odd entries in
// the file are passed over instead of stopping a caller.
bool is_outstanding_sync_entry(const json::value& entry) {
  const json::object* object = entry.if_object();
  return object != nullptr && (text_member(*object, "status") == "pending" || text_member(*object, "status") == "failed");
}

namespace {

// The organisation's settings document, when its settings name a remote
// database (mode "hybrid" or "mongodb").
std::optional<json::object> remote_settings(const std::filesystem::path& db_dir, std::string_view org_id) {
  // Settings that cannot be read count as no remote database, so callers queue nothing in that
  // case.
  auto settings = load_collection(db_dir, kDatabaseSettings);
  if (!settings) return std::nullopt;
  const auto found = std::find_if(settings->begin(), settings->end(),
                                  [&](const json::value& document) { return belongs_to_org(document, org_id); });
  if (found == settings->end()) return std::nullopt;
  const std::string_view mode = text_member(found->get_object(), "mode").value_or("local");
  if (mode != "hybrid" && mode != "mongodb") return std::nullopt;
  // Copied into default storage, so the result does not depend on the memory of the loaded array,
  // which ends with this function.
  return json::object(found->get_object(), json::storage_ptr());
}

}  // namespace

bool syncs_with_remote(const std::filesystem::path& db_dir, std::string_view org_id) {
  return remote_settings(db_dir, org_id).has_value();
}

bool sync_after_save_enabled(const std::filesystem::path& db_dir, std::string_view org_id) {
  const auto settings = remote_settings(db_dir, org_id);
  if (!settings) return false;
  const json::value* after_save = settings->if_contains("syncAfterSave");
  // Only an explicit false switches it off: a missing `syncAfterSave`, or one that is not a
  // boolean, counts as on.
  return !(after_save != nullptr && after_save->is_bool() && !after_save->get_bool());
}

namespace {

// The members an entry is found by; recording a change reads them from the
// queue's index, so the other entries stay the bytes they were stored as.
constexpr std::string_view kEntryFields[] = {"collection", "documentId", "operation", "status"};

// The position of an outstanding entry (pending or failed) of the same
// change, told by its indexed members, or none.
std::optional<std::size_t> reusable_position(const CollectionText& queue, std::string_view org_id,
                                             std::string_view collection, std::string_view operation,
                                             std::string_view document_id) {
  // The slots are the same for every entry, so they are looked up once before the scan.
  const auto name_slot = queue.slot_of("collection"), id_slot = queue.slot_of("documentId"),
             op_slot = queue.slot_of("operation"), status_slot = queue.slot_of("status");
  if (!name_slot || !id_slot || !op_slot || !status_slot) return std::nullopt;  // never: the read names them
  const std::size_t org = CollectionText::kOrgIdSlot, name = *name_slot, id = *id_slot, op = *op_slot,
                    status = *status_slot;
  for (std::size_t position = 0; position < queue.size(); ++position) {
    const IndexedMember state = queue.member_in_slot(position, status);
    // All five members must match. A completed entry never does, so a record saved again after it
    // was sent gets a new entry and the old one stays as it was.
    if (queue.member_in_slot(position, org).is_string(org_id) &&
        queue.member_in_slot(position, name).is_string(collection) &&
        queue.member_in_slot(position, id).is_string(document_id) &&
        queue.member_in_slot(position, op).is_string(operation) &&
        (state.is_string("pending") || state.is_string("failed"))) {
      return position;
    }
  }
  return std::nullopt;
}

// Records the change in `queue` (reusing an outstanding entry) and gives the entry.
json::object record_change(const CollectionText& queue, DocumentEdits& edits, std::string_view org_id,
                           std::string_view collection, SyncOperation operation, std::string_view document_id,
                           const std::optional<json::value>& payload) {
  const std::string_view operation_text = sync_operation_text(operation);
  // Repeated changes of one kind to one record share an entry. Three saves before a run leave a
  // single "update" entry carrying the third payload; a delete of that record is another operation
  // and gets its own.
  if (auto reusable = reusable_position(queue, org_id, collection, operation_text, document_id)) {
    json::value stored = queue.document(*reusable);
    json::object& entry = stored.get_object();
    // A change without a payload leaves the stored one in place. `_id`, `createdAt` and
    // `retryCount` also stay, so the entry keeps its identity and its count of attempts.
    if (payload) entry["payload"] = *payload;
    // A failed entry goes back to "pending", since it now carries a newer change.
    entry["status"] = "pending";
    entry["updatedAt"] = now_iso_string();
    // Copied before the entry is moved into the edits, since it is empty of use to the caller
    // afterwards.
    json::object recorded = entry;
    edits.replace(*reusable, std::move(stored));
    return recorded;
  }
  json::object entry;
  entry["_id"] = new_random_id();
  entry["orgId"] = org_id;
  entry["collection"] = collection;
  entry["operation"] = operation_text;
  entry["documentId"] = document_id;
  entry["payload"] = payload ? *payload : json::value(nullptr);
  entry["status"] = "pending";
  entry["retryCount"] = 0;
  entry["createdAt"] = now_iso_string();
  // A delete carries the moment it was made in milliseconds. It is set only here, so a reused
  // delete entry keeps the time of the first delete.
  if (operation == SyncOperation::remove) entry[kMadeAtMs] = now_millis();
  edits.append(entry);
  return entry;
}

// Recorded when the change that calls it commits, together with its files,
// so the queue holds exactly the changes that were committed.
void record_change_at_commit(const std::filesystem::path& db_dir, std::string_view org_id,
                             std::string_view collection, SyncOperation operation, std::string_view document_id,
                             std::optional<json::value> payload) {
  (void)modify_collection_at_commit(
      db_dir, kSyncQueue, kEntryFields,
      [org = std::string(org_id), name = std::string(collection), operation, id = std::string(document_id),
       payload = std::move(payload)](const CollectionText& queue, DocumentEdits& edits) -> Result<WriteBack> {
        (void)record_change(queue, edits, org, name, operation, id, payload);
        // The entry is either new or has a new `updatedAt`, so there is always something to write.
        return WriteBack::yes;
      });
}

}  // namespace

void enqueue_upsert_change(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           const json::value& document) {
  if (!is_synced_collection(collection) || !sync_after_save_enabled(db_dir, org_id)) return;
  auto id = id_member(document, "_id");
  // A document without a usable `_id` cannot be matched to a queue entry or a remote record, so it
  // is not queued.
  if (!id) return;
  json::value payload = document;
  // Works on the copy, so the caller's document is not altered by what is done to the payload.
  if (payload.is_object()) take_raised_version(db_dir, collection, payload.get_object());
  record_change_at_commit(db_dir, org_id, collection, SyncOperation::update, *id, std::move(payload));
}

void enqueue_delete_change(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                           std::string_view document_id, const json::value* removed) {
  // A delete leaves no record for a run to compare, so it is queued whatever
  // `syncAfterSave` says; only a school without a remote database has none.
  if (!is_synced_collection(collection) || !syncs_with_remote(db_dir, org_id)) return;
  // A pupil's delete keeps the pupil as it was: money another device took
  // for it, unseen here, brings it back from that.
  std::optional<json::value> payload;
  if (collection == kSchoolStudents && removed != nullptr && removed->is_object()) payload = *removed;
  record_change_at_commit(db_dir, org_id, collection, SyncOperation::remove, document_id, std::move(payload));
}

// Unlike the two functions above, this one checks neither the collection nor the school's settings
// and writes straight away: the caller decides whether the change belongs in the queue. The entry
// is returned only once the write has succeeded.
Result<json::object> enqueue_sync_change(const std::filesystem::path& db_dir, std::string_view org_id,
                                         std::string_view collection, SyncOperation operation,
                                         std::string_view document_id, std::optional<json::value> payload) {
  json::object recorded;
  OAK_TRY(modify_collection(db_dir, kSyncQueue, kEntryFields,
                            [&](const CollectionText& queue, DocumentEdits& edits) -> Result<WriteBack> {
                              recorded = record_change(queue, edits, org_id, collection, operation, document_id,
                                                       payload);
                              return WriteBack::yes;
                            }));
  return recorded;
}

// Turns deletes of records that have been brought back into revivals, in one write of the queue.
// With a pending delete of A and a completed delete of B, reviving both removes A's entry, leaves
// B's, and adds a "revive" entry for each.
Status record_revivals(const std::filesystem::path& db_dir, std::string_view org_id, std::string_view collection,
                       std::span<const std::string> ids) {
  if (ids.empty() || !is_synced_collection(collection) || !syncs_with_remote(db_dir, org_id)) return {};
  // Read once, ahead of the queue's change, and used for every id below.
  const DeletesSeen seen = deletes_seen(db_dir, org_id);
  return modify_collection(db_dir, kSyncQueue, [&](json::array& queue) -> Result<WriteBack> {
    std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    std::unordered_set<std::string> revived;  // ids with an outstanding revive entry already
    // Gives the record's id when the entry is an outstanding one of this school and collection,
    // for the given operation and one of the wanted ids; none otherwise. Both the removal and the
    // search for existing revivals go through it, so they agree on what matches.
    const auto change_of = [&](const json::value& entry, std::string_view operation) -> std::optional<std::string> {
      if (!is_outstanding_sync_entry(entry) || !belongs_to_org(entry, org_id)) return std::nullopt;
      const json::object& object = entry.get_object();
      if (text_member(object, "collection") != collection || text_member(object, "operation") != operation) {
        return std::nullopt;
      }
      auto id = text_member(object, "documentId");
      if (!id || !wanted.contains(*id)) return std::nullopt;
      // Returned as a string of its own, because entries appended later can move the queue's texts
      // in memory.
      return std::string(*id);
    };
    const std::size_t before = queue.size();
    // An outstanding delete left here would still ask for the removal of a record that is back.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const json::value& entry) { return change_of(entry, "delete").has_value(); }),
                queue.end());
    for (const json::value& entry : queue) {
      if (auto id = change_of(entry, "revive")) revived.insert(*std::move(id));
    }
    bool changed = queue.size() != before;
    for (const std::string& id : ids) {
      // The insert fails both for an id already waiting to be revived and for one repeated in
      // `ids`. With A, B, A given and B already waiting, only one entry is added, for A.
      if (!revived.insert(id).second) continue;
      json::object entry;
      entry["_id"] = new_random_id();
      entry["orgId"] = org_id;
      entry["collection"] = collection;
      entry["operation"] = sync_operation_text(SyncOperation::revive);
      entry["documentId"] = id;
      entry["payload"] = nullptr;
      entry["status"] = "pending";
      entry["retryCount"] = 0;
      entry["createdAt"] = now_iso_string();
      entry[kMadeAtMs] = now_millis();
      // Names the delete this device already knew of when the record came back, so it can be told
      // from another delete of the same record. Where none was noted the member is absent.
      if (auto held = seen.find(delete_seen_key(collection, id)); held != seen.end()) entry[kDeleteSeen] = held->second;
      queue.emplace_back(std::move(entry));
      changed = true;
    }
    // Ids that all have a revival waiting, and no delete to remove, leave the file unwritten.
    return changed ? WriteBack::yes : WriteBack::no;
  });
}

Status complete_sync_queue_entries(const std::filesystem::path& db_dir, std::span<const std::string> entry_ids) {
  if (entry_ids.empty()) return {};
  // Holds views into `entry_ids`, which outlives the call that uses them.
  const std::unordered_set<std::string_view> wanted(entry_ids.begin(), entry_ids.end());
  return modify_collection(db_dir, kSyncQueue, [&](json::array& queue) -> Result<WriteBack> {
    bool changed = false;
    // Taken once, so entries completed together carry the same time.
    const std::string now = now_iso_string();
    for (json::value& entry : queue) {
      if (!entry.is_object()) continue;
      json::object& object = entry.get_object();
      auto id = text_member(object, "_id");
      // Ids no longer in the queue are passed over without an error.
      if (!id || !wanted.contains(*id)) continue;
      object["status"] = "completed";
      object["lastAttemptAt"] = now;
      object["updatedAt"] = now;
      // The text of an earlier failed attempt would otherwise stay on a completed entry.
      object.erase("error");
      changed = true;
    }
    return changed ? WriteBack::yes : WriteBack::no;
  });
}

// Sets the status and the retry count exactly as given; counting attempts is left to the caller.
Status mark_sync_queue_entry(const std::filesystem::path& db_dir, std::string_view entry_id, std::string_view status,
                             std::uint64_t retry_count, const std::optional<std::string>& error) {
  const auto mark = [&](json::array& queue) -> Result<WriteBack> {
    auto found = std::find_if(queue.begin(), queue.end(), [&](const json::value& entry) {
      const json::object* object = entry.if_object();
      return object != nullptr && text_member(*object, "_id") == entry_id;
    });
    // An entry that has gone from the queue is no error: nothing is written and the call succeeds.
    if (found == queue.end()) return WriteBack::no;
    json::object& entry = found->get_object();
    entry["status"] = status;
    entry["retryCount"] = retry_count;
    entry["lastAttemptAt"] = now_iso_string();
    entry["updatedAt"] = now_iso_string();
    if (error) {
      entry["error"] = *error;
    } else {
      entry.erase("error");
    }
    return WriteBack::yes;
  };
  // An unreadable queue has nothing to mark; a lock not taken or a failed
  // write is reported.
  return modify_collection(db_dir, kSyncQueue, mark, {.after_write = {}, .unreadable = UnreadableFile::changes_nothing});
}

// Gives the school's entries of every status in stored order. An unreadable queue gives an empty
// list, which a caller cannot tell from a queue with nothing in it.
json::array list_sync_queue(const std::filesystem::path& db_dir, std::string_view org_id) {
  auto queue = load_collection(db_dir, kSyncQueue);
  if (!queue) return {};
  json::array entries;
  for (auto& entry : *queue) {
    if (belongs_to_org(entry, org_id)) entries.emplace_back(std::move(entry));
  }
  return entries;
}

json::array list_pending_sync_queue(const std::filesystem::path& db_dir, std::string_view org_id) {
  json::array entries = list_sync_queue(db_dir, org_id);
  // The entries that stay keep their stored order; `kept` is the end of them, and the rest is cut
  // off below.
  auto kept = std::remove_if(entries.begin(), entries.end(),
                             [](const json::value& entry) { return !is_outstanding_sync_entry(entry); });
  entries.erase(kept, entries.end());
  return entries;
}

}  // namespace oak
