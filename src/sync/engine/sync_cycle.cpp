#include "sync/engine/sync_cycle.hpp"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "json/json_members.hpp"
#include "core/ids.hpp"
#include "db/change_versions.hpp"
#include "db/collection_store.hpp"
#include "json/json_writer.hpp"
#include "json/json_reader.hpp"
#include "lists/iso_time.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/push_writes.hpp"
#include "sync/engine/remote_deletions.hpp"
#include "sync/engine/revivals.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::size_t kChunk = 100;
constexpr std::uint64_t kPage = 100;
// Pending copies younger than this may belong to a batch under way on
// another device, which removes them itself.
constexpr std::int64_t kPendingCopiesSettleAfterMs = 10 * 60 * 1000;

bool cancelled(const CycleParams& params) { return params.cancel != nullptr && params.cancel->load(); }

// The key an id is compared by: its compact JSON text, so "7", 7 and 7.0 differ.
std::string id_key(const json::value& id) { return to_compact_json(id); }

// `lastSyncedAt` now, then `syncStatus` "synced" (a present key keeps its place).
json::value stamped_for_upload(json::value document) {
  if (document.is_object()) {
    document.get_object()["lastSyncedAt"] = sync_clock().now_text();
    document.get_object()["syncStatus"] = "synced";
  }
  return document;
}

// The document with `id` as its first member `_id` when it has no `_id`.
json::value with_remote_id(json::value document, const json::value& id) {
  if (!document.is_object() || document.get_object().contains("_id")) return document;
  json::object with_id;
  with_id.reserve(document.get_object().size() + 1);
  with_id.emplace("_id", id);
  for (const auto& member : document.get_object()) with_id.emplace(member.key(), member.value());
  return with_id;
}

void log_entry(const CycleParams& params, json::object entry) {
  (void)write_sync_log(params.db_dir, params.org_id, entry);
}

void log_skipped(const CycleParams& params, std::string_view operation, std::string_view collection,
                 const std::vector<SkippedDocument>& skipped) {
  for (const SkippedDocument& item : skipped) {
    log_skipped_document(params.db_dir, params.org_id, operation, collection, item.id, item.reason);
  }
}

ModifyOptions tolerant() {
  ModifyOptions options;
  options.unreadable = UnreadableFile::changes_nothing;
  return options;
}

std::uint64_t elapsed(std::chrono::steady_clock::time_point start) { return elapsed_ms_since(start); }

RemoteCollection remote_of(RemoteClient& client, const CycleParams& params, std::string_view collection) {
  return client.collection(params.database_name, remote_collection_name(params.collection_prefix, collection));
}

// A remote copy as the school keeps it: the school's own documents only, a
// `companyId` naming another school dropped.
std::optional<json::value> school_copy(std::string_view collection, const CycleParams& params, json::object document) {
  json::value copy(std::move(document));
  if (!school_owns(collection, copy, params.org_id)) return std::nullopt;
  drop_foreign_company_id(copy.get_object(), params.org_id);
  return copy;
}

// Removes from `documents` the school's records of `collection` whose delete
// a device made; gives whether any was there.
bool erase_deleted(json::array& documents, const CycleParams& params, std::string_view collection,
                   const DeletedIds& deleted) {
  if (!deleted.any_in(collection)) return false;
  const auto kept = std::remove_if(documents.begin(), documents.end(), [&](const json::value& document) {
    const auto id = document_sync_id(document);
    return id && school_owns(collection, document, params.org_id) && deleted.contains(collection, *id);
  });
  const bool erased = kept != documents.end();
  documents.erase(kept, documents.end());
  return erased;
}

// ---- queue phase ----------------------------------------------------------

Status apply_queued_change(RemoteClient& client, const CycleParams& params, const json::object& entry,
                           DeletedIds& deleted) {
  const std::string collection = text_member_or(entry, "collection");
  const std::string operation = text_member_or(entry, "operation");
  const std::string document_id = text_member_or(entry, "documentId");
  RemoteCollection remote = remote_of(client, params, collection);
  if (operation == "delete") {
    // First the record that tells the other devices, then the copy itself
    // (as text, or as the object id its text spells).
    RemoteCollection deletions = remote_of(client, params, kRemoteDeletions);
    OAK_TRY(record_remote_deletion(deletions, params.org_id, collection, document_id, sync_clock().now_text()));
    deleted.add(collection, document_id);
    const json::array forms = remote_id_forms(document_id);
    return delete_school_copies(remote, collection, params.org_id, forms);
  }
  if (operation == "insert" || operation == "update" || operation == "upsert") {
    const json::value* payload = entry.if_contains("payload");
    const json::value copy = stamped_for_upload(payload != nullptr ? *payload : json::value(json::object()));
    OAK_ASSIGN_OR_RETURN(BsonPtr replacement, remote_document(copy));
    // The id the push uses: the payload's own `_id`, converted.
    json::value id{std::string_view(document_id)};
    if (auto own = document_sync_id(copy); own && copy.get_object().contains("_id")) id = *own;
    // A record deleted on another device stays deleted.
    if (deleted.contains(collection, id)) return {};
    OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(collection, params.org_id, std::span(&id, 1)));
    return remote.replace_upsert(*filter, *replacement);
  }
  return fail("Unknown operation: " + operation);
}

Status queue_phase(RemoteClient& client, const CycleParams& params, CycleCounters& counters, DeletedIds& deleted) {
  const json::array pending = list_pending_sync_queue(params.db_dir, params.org_id);
  for (const json::value& value : pending) {
    if (cancelled(params)) return fail(std::string(kSyncCancelled));
    if (!value.is_object()) continue;
    const json::object& entry = value.get_object();
    const std::string entry_id = text_member_or(entry, "_id");
    const std::string collection = text_member_or(entry, "collection");
    const std::uint64_t retries = std::max<std::int64_t>(integer_member(entry, "retryCount").value_or(0), 0);
    auto record_failure = [&](std::string text) {
      ++counters.failed;
      log_entry(params, {{"operation", "queue"}, {"collection", collection}, {"status", "failed"}, {"error", text}});
    };
    if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "processing", retries, std::nullopt); !marked) {
      record_failure(marked.error());
      continue;
    }
    Status applied = apply_queued_change(client, params, entry, deleted);
    if (applied) {
      if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "completed", retries, std::nullopt); !marked) {
        record_failure(marked.error());
      } else {
        ++counters.pushed;
      }
      continue;
    }
    // Every failure, a payload that does not convert included, follows the
    // retry rule.
    const std::uint64_t attempts = retries + 1;
    const std::string_view status = queue_status_after_failure(attempts, params.retry_limit);
    if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, status, attempts, applied.error()); !marked) {
      record_failure(marked.error());
    } else {
      ++counters.failed;
    }
  }
  return {};
}

// ---- push ------------------------------------------------------------------

// What a run reads from the remote database before it moves anything: the
// school's deletes, and the copies batches that did not finish left pending.
struct RunRecords {
  DeletedIds deleted;
  PendingWrites pending;
};

Result<RunRecords> load_run_records(RemoteClient& client, const CycleParams& params) {
  RunRecords records;
  RemoteCollection deletions = remote_of(client, params, kRemoteDeletions);
  OAK_ASSIGN_OR_RETURN(DeletedIds deleted, load_remote_deletions(deletions, params.org_id));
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

struct PhaseCounts {
  std::uint64_t moved = 0;
  std::uint64_t conflicts = 0;
  bool cancelled = false;
};

// Puts each remote-won copy in place of the school's first local document with
// its id, in one modify_collection; never over a record of the device's own
// currency list, which is no school's to rewrite.
Status store_remote_won(const CycleParams& params, std::string_view collection,
                        std::vector<std::pair<std::string, json::value>>& won) {
  if (won.empty()) return {};
  std::unordered_map<std::string, json::value*> wanted;
  for (auto& [key, copy] : won) wanted.emplace(key, &copy);
  return modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    bool changed = false;
    for (json::value& document : documents) {
      if (wanted.empty()) break;
      if (!names_school(collection, document, params.org_id)) continue;
      const auto id = document_sync_id(document);
      if (!id) continue;
      auto found = wanted.find(id_key(*id));
      if (found == wanted.end()) continue;
      document = *found->second;
      wanted.erase(found);
      changed = true;
    }
    return changed ? WriteBack::yes : WriteBack::no;
  }, tolerant());
}

// Why the store cannot hold a remote copy as a member of a collection file,
// if it cannot: such a copy is passed over, never stored.
std::optional<std::string> unstorable(const json::value& document) {
  std::string text;
  Status fits = append_compact_array_element(text, document, kStoredNestingLimit);
  if (fits) return std::nullopt;
  return "the local store cannot hold it: " + fits.error();
}

// The school's remote copies of `collection`, by id key, read through one
// cursor: a look-up by id per document makes some servers (FerretDB on
// SQLite) scan the collection each time, which grows with the square of the
// documents.
Result<std::unordered_map<std::string, json::value>> remote_copies(RemoteCollection& remote,
                                                                     const CycleParams& params,
                                                                     std::string_view collection) {
  std::unordered_map<std::string, json::value> found;
  const BsonPtr filter = school_filter(collection, params.org_id);
  OAK_TRY(remote.find_all(static_cast<std::uint32_t>(kPage), [&](json::object document) {
    if (auto copy = school_copy(collection, params, std::move(document))) {
      if (auto id = document_sync_id(*copy)) found.insert_or_assign(id_key(*id), std::move(*copy));
    }
    return true;
  }, filter.get()));
  return found;
}

// The copies a killed batch left pending for `collection` that are newer
// than the school's remote copy in place (or have none), by id key: they go
// out with this push unless a local copy is newer still.
std::unordered_map<std::string, json::value> pending_to_settle(const CycleParams& params, std::string_view collection,
                                                               std::span<const PendingCopy> pending,
                                                               const std::unordered_map<std::string, json::value>& found,
                                                               const DeletedIds& deleted) {
  std::unordered_map<std::string, json::value> settle;
  for (const PendingCopy& copy : pending) {
    const json::value document(copy.document);
    auto id = document_sync_id(document);
    if (!id || !school_owns(collection, document, params.org_id) || deleted.contains(collection, *id)) continue;
    std::string key = id_key(*id);
    auto in_place = found.find(key);
    if (in_place != found.end() && (same_record(document, in_place->second) ||
                                    newer_document_wins(document, in_place->second).second)) {
      continue;
    }
    auto earlier = settle.find(key);
    if (earlier != settle.end() && newer_document_wins(document, earlier->second).second) continue;
    settle.insert_or_assign(std::move(key), document);
  }
  return settle;
}

// Decides each of the school's local documents against its remote copy:
// equal copies are left alone, a newer remote copy replaces the local one, a
// newer local copy replaces the remote one, and a record deleted on another
// device is removed on both sides. Copies a killed batch left pending count
// as the remote copy where they are the newest.
Result<PhaseCounts> push_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote,
                               RemoteCollection& pending_remote, const RunRecords& records) {
  PhaseCounts counts;
  json::array mine;
  if (auto documents = load_collection(params.db_dir, collection)) {
    // Each as the school keeps it, as its remote copies are read: a
    // `companyId` naming another school never goes out.
    for (json::value& document : *documents) {
      if (!school_owns(collection, document, params.org_id)) continue;
      json::value copy(document, json::storage_ptr());
      drop_foreign_company_id(copy.get_object(), params.org_id);
      mine.push_back(std::move(copy));
    }
  }
  const std::span<const PendingCopy> pending = records.pending.of(collection);
  if (mine.empty() && pending.empty()) return counts;
  const DeletedIds& deleted = records.deleted;
  // A failed read fails the push: the remote is never overwritten blindly.
  OAK_ASSIGN_OR_RETURN(auto found, remote_copies(remote, params, collection));
  auto settle = pending_to_settle(params, collection, pending, found, deleted);
  PushWrites writes(remote, pending_remote, params.org_id, collection);
  auto in_place = [&](const std::string& key) -> const json::value* {
    auto copy = found.find(key);
    return copy != found.end() ? &copy->second : nullptr;
  };
  std::vector<std::pair<std::string, json::value>> remote_won;
  std::vector<SkippedDocument> unstorable_copies;
  std::unordered_set<std::string> seen;  // the school's first document per id is the record
  bool any_deleted = false;
  auto finish = [&]() -> Status {
    for (auto& [key, copy] : settle) OAK_TRY(writes.write(*document_sync_id(copy), copy, in_place(key)));
    settle.clear();
    OAK_TRY(writes.flush());
    counts.moved += writes.written();
    log_skipped(params, "push", collection, writes.skipped());
    log_skipped(params, "push", collection, unstorable_copies);
    // Every pending copy is settled now: written, or older than what is in place.
    std::vector<json::value> settled_records;
    for (const PendingCopy& copy : pending) settled_records.push_back(copy.record_id);
    OAK_TRY(remove_pending_records(pending_remote, params.org_id, settled_records));
    const StoringCopies copies;  // what the remote held, not a local change
    OAK_TRY(store_remote_won(params, collection, remote_won));
    if (any_deleted) {
      OAK_TRY(modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
        return erase_deleted(documents, params, collection, deleted) ? WriteBack::yes : WriteBack::no;
      }, tolerant()));
    }
    return {};
  };
  for (std::size_t start = 0; start < mine.size(); start += kChunk) {
    if (cancelled(params)) {
      counts.cancelled = true;
      OAK_TRY(finish());
      return counts;
    }
    const std::size_t end = std::min(mine.size(), start + kChunk);
    for (std::size_t i = start; i < end; ++i) {
      auto id = document_sync_id(mine[i]);
      if (!id) continue;
      // A document known by `id` alone goes out with that value as its
      // `_id`, as an upsert by id would give it.
      const json::value local = with_remote_id(std::move(mine[i]), *id);
      std::string key = id_key(*id);
      if (!seen.insert(key).second) continue;
      const json::value* remote_copy = in_place(key);
      if (deleted.contains(collection, *id)) {
        any_deleted = true;
        if (remote_copy != nullptr) writes.remove(*id);
        continue;
      }
      // The newest remote copy: a pending one where it is newer than the one in place.
      std::optional<json::value> pending_copy;
      if (auto waiting = settle.find(key); waiting != settle.end()) {
        pending_copy = std::move(waiting->second);
        settle.erase(waiting);
      }
      const json::value* newest = pending_copy ? &*pending_copy : remote_copy;
      if (newest == nullptr) {
        OAK_TRY(writes.write(*id, stamped_for_upload(local), nullptr));
        continue;
      }
      if (same_record(local, *newest)) {
        if (pending_copy) OAK_TRY(writes.write(*id, *pending_copy, remote_copy));
        continue;  // the same record
      }
      auto [winner, second_won] = newer_document_wins(local, *newest);
      if (!second_won) {
        OAK_TRY(writes.write(*id, winner, remote_copy));
        continue;
      }
      if (pending_copy) OAK_TRY(writes.write(*id, *pending_copy, remote_copy));
      // A newer remote copy the store cannot hold leaves the local copy as
      // it is; the rest of the collection goes on.
      if (auto reason = unstorable(winner)) {
        unstorable_copies.push_back({*id, std::move(*reason)});
        continue;
      }
      remote_won.emplace_back(std::move(key), std::move(winner));
      ++counts.conflicts;
    }
  }
  OAK_TRY(finish());
  return counts;
}

// ---- pull ------------------------------------------------------------------

// The ids of the school's outstanding deletes of `collection`.
std::unordered_set<std::string> outstanding_deletes(const CycleParams& params, std::string_view collection) {
  std::unordered_set<std::string> ids;
  for (const json::value& entry : list_pending_sync_queue(params.db_dir, params.org_id)) {
    if (!entry.is_object()) continue;
    const json::object& object = entry.get_object();
    if (text_member_or(object, "collection") != collection || text_member_or(object, "operation") != "delete") continue;
    ids.insert(text_member_or(object, "documentId"));
  }
  return ids;
}

bool deleted_here(const std::unordered_set<std::string>& deletes, const json::value& id) {
  if (deletes.empty()) return false;
  if (auto text = id_value(id)) return deletes.contains(*text);
  return false;
}

struct MergeOutcome {
  std::vector<SkippedDocument> skipped;
  std::vector<json::value> deleted_remotely;  // remote copies of records deleted on some device
};

// Merges the pulled documents, in cursor order, in one modify_collection; the
// school's records deleted on another device are removed.
Status merge_pulled(const CycleParams& params, std::string_view collection, std::vector<json::value>& pulled,
                    const DeletedIds& deleted, PhaseCounts& counts, MergeOutcome& outcome) {
  if (pulled.empty() && !deleted.any_in(collection)) return {};
  const auto deletes = outstanding_deletes(params, collection);
  std::uint64_t moved = 0, conflicts = 0;
  const StoringCopies copies;  // the remote's copies, not local changes
  Status merged = modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    moved = conflicts = 0;
    outcome = {};
    bool changed = erase_deleted(documents, params, collection, deleted);
    // The school's records by id (text or {"$oid"}), and the ids others hold.
    IdHolders holders(collection, documents);
    for (json::value& remote_value : pulled) {
      const auto id = document_sync_id(remote_value);
      // A remote record naming no school is no school's to bring in: the
      // device's own currency list is never rewritten by a school's pull.
      if (!id || is_device_wide(collection, remote_value) || deleted_here(deletes, *id)) continue;
      if (deleted.contains(collection, *id)) {
        outcome.deleted_remotely.push_back(*id);
        continue;
      }
      const std::optional<std::size_t> local = holders.own(params.org_id, *id);
      if (auto held = holders.refusal(params.org_id, *id)) {
        outcome.skipped.push_back({*id, std::string(*held)});
        continue;
      }
      if (auto reason = unstorable(remote_value)) {
        outcome.skipped.push_back({*id, std::move(*reason)});
        continue;
      }
      if (!local) {
        holders.add(params.org_id, *id, documents.size());
        documents.push_back(remote_value);
        ++moved;
        changed = true;
        continue;
      }
      auto [winner, remote_won] = newer_document_wins(documents[*local], remote_value);
      if (remote_won) {
        documents[*local] = std::move(winner);
        ++moved;
        changed = true;
      } else {
        ++conflicts;
      }
    }
    return changed ? WriteBack::yes : WriteBack::no;
  });
  OAK_TRY(merged);
  counts.moved += moved;
  counts.conflicts += conflicts;
  return {};
}

Result<PhaseCounts> pull_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote,
                               const DeletedIds& deleted) {
  PhaseCounts counts;
  std::vector<json::value> pulled;
  // Pages of 100 in cursor order, as one cursor in batches of 100: the
  // cancel flag is read before each page, and the whole collection is read
  // once (a skip of n would read the n skipped documents again).
  Status fetched;
  if (cancelled(params)) {
    counts.cancelled = true;
  } else {
    const BsonPtr filter = school_filter(collection, params.org_id);
    std::uint64_t received = 0;
    fetched = remote.find_all(static_cast<std::uint32_t>(kPage), [&](json::object document) {
      if (auto copy = school_copy(collection, params, std::move(document))) pulled.push_back(std::move(*copy));
      if (++received % kPage == 0 && cancelled(params)) {
        counts.cancelled = true;
        return false;
      }
      return true;
    }, filter.get());
  }
  // What arrived before a failure is merged all the same.
  MergeOutcome outcome;
  OAK_TRY(merge_pulled(params, collection, pulled, deleted, counts, outcome));
  log_skipped(params, "pull", collection, outcome.skipped);
  OAK_TRY(fetched);
  OAK_TRY(delete_school_copies(remote, collection, params.org_id, outcome.deleted_remotely));
  return counts;
}

}  // namespace

std::string_view queue_status_after_failure(std::uint64_t attempts, std::uint64_t retry_limit) {
  return attempts < retry_limit ? "pending" : "failed";
}

Status release_stranded_queue_entries(const std::filesystem::path& db_dir, std::string_view org_id) {
  return modify_collection(db_dir, kSyncQueue, [&](json::array& entries) -> Result<WriteBack> {
    bool changed = false;
    const std::string now = sync_clock().now_text();
    for (json::value& entry : entries) {
      if (!entry.is_object() || !belongs_to_org(entry, org_id)) continue;
      json::object& object = entry.get_object();
      const json::value* status = object.if_contains("status");
      if (status == nullptr || !status->is_string() || status->get_string() != "processing") continue;
      object["status"] = "pending";
      object["updatedAt"] = now;
      changed = true;
    }
    return changed ? WriteBack::yes : WriteBack::no;
  }, tolerant());
}

Status run_sync_cycle(RemoteClient& client, const CycleParams& params, CycleCounters& counters) {
  // The school's deletes, read once: a record deleted on any device is
  // neither sent, pushed nor pulled again. When they cannot be read, nothing
  // moves in this run, the queue included, so nothing can bring a deleted
  // record back.
  Result<RunRecords> records = load_run_records(client, params);
  if (records && params.direction == SyncDirection::full) OAK_TRY(queue_phase(client, params, counters, records->deleted));
  const bool push = params.direction != SyncDirection::pull;
  const bool pull = params.direction != SyncDirection::push;
  RemoteCollection pending = remote_of(client, params, kRemotePendingWrites);
  for (std::string_view collection : synced_collections()) {
    if (cancelled(params)) return fail(std::string(kSyncCancelled));
    const auto start = sync_clock().monotonic();
    RemoteCollection remote = remote_of(client, params, collection);
    auto failure_entry = [&](std::string_view operation, std::string error) {
      ++counters.failed;
      log_entry(params, {{"operation", operation},
                         {"collection", collection},
                         {"status", "failed"},
                         {"error", std::move(error)},
                         {"durationMs", elapsed(start)}});
    };
    if (!records) {
      failure_entry(push ? "push" : "pull", records.error());
      continue;
    }
    bool stopped = false;
    if (push) {
      auto pushed = push_phase(params, collection, remote, pending, *records);
      if (!pushed) {
        failure_entry("push", pushed.error());
        continue;
      }
      counters.pushed += pushed->moved;
      counters.conflicts += pushed->conflicts;
      stopped = pushed->cancelled;
    }
    if (pull && !stopped) {
      auto pulled = pull_phase(params, collection, remote, records->deleted);
      if (!pulled) {
        failure_entry("pull", pulled.error());
        continue;
      }
      counters.pulled += pulled->moved;
      counters.conflicts += pulled->conflicts;
      stopped = pulled->cancelled;
    }
    log_entry(params, {{"operation", direction_text(params.direction)},
                       {"collection", collection},
                       {"status", "success"},
                       {"durationMs", elapsed(start)}});
    if (stopped) return fail(std::string(kSyncCancelled));
  }
  return {};
}

}  // namespace oak
