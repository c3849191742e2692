#include "sync/engine/sync_cycle.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "json/json_members.hpp"
#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::size_t kChunk = 100;
constexpr std::uint64_t kPage = 100;

bool cancelled(const CycleParams& params) { return params.cancel != nullptr && params.cancel->load(); }

bool is_hex24(std::string_view text) {
  if (text.size() != 24) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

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

Result<BsonPtr> id_filter(const json::value& id) {
  BsonPtr filter(bson_new());
  OAK_TRY(append_json_value(filter.get(), "_id", id));
  return filter;
}

void log_entry(const CycleParams& params, json::object entry) {
  (void)write_sync_log(params.db_dir, params.org_id, entry);
}

ModifyOptions tolerant() {
  ModifyOptions options;
  options.unreadable = UnreadableFile::changes_nothing;
  return options;
}

std::uint64_t elapsed(std::chrono::steady_clock::time_point start) { return elapsed_ms_since(start); }

// ---- queue phase ----------------------------------------------------------

Status apply_queued_change(RemoteClient& client, const CycleParams& params, const json::object& entry) {
  const std::string collection = text_member_or(entry, "collection");
  const std::string operation = text_member_or(entry, "operation");
  const std::string document_id = text_member_or(entry, "documentId");
  RemoteCollection remote =
      client.collection(params.database_name, remote_collection_name(params.collection_prefix, collection));
  if (operation == "delete") {
    // The push sends a text id as text; a 24-hex id may also live remotely
    // as the object id it spells.
    BsonPtr filter(bson_new());
    if (is_hex24(document_id)) {
      bson_t condition, in;
      BSON_APPEND_DOCUMENT_BEGIN(filter.get(), "_id", &condition);
      BSON_APPEND_ARRAY_BEGIN(&condition, "$in", &in);
      BSON_APPEND_UTF8(&in, "0", document_id.c_str());
      bson_oid_t oid;
      bson_oid_init_from_string(&oid, document_id.c_str());
      BSON_APPEND_OID(&in, "1", &oid);
      bson_append_array_end(&condition, &in);
      bson_append_document_end(filter.get(), &condition);
    } else {
      bson_append_utf8(filter.get(), "_id", 3, document_id.data(), static_cast<int>(document_id.size()));
    }
    return remote.delete_many(*filter);
  }
  if (operation == "insert" || operation == "update" || operation == "upsert") {
    const json::value* payload = entry.if_contains("payload");
    const json::value copy = stamped_for_upload(payload != nullptr ? *payload : json::value(json::object()));
    OAK_ASSIGN_OR_RETURN(BsonPtr replacement, json_to_bson_document(copy));
    // The id the push uses: the payload's own `_id`, converted.
    json::value id{std::string_view(document_id)};
    if (auto own = document_sync_id(copy); own && copy.get_object().contains("_id")) id = *own;
    OAK_ASSIGN_OR_RETURN(BsonPtr filter, id_filter(id));
    return remote.replace_upsert(*filter, *replacement);
  }
  return fail("Unknown operation: " + operation);
}

Status queue_phase(RemoteClient& client, const CycleParams& params, CycleCounters& counters) {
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
    Status applied = apply_queued_change(client, params, entry);
    if (applied) {
      if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "completed", retries, std::nullopt); !marked) {
        record_failure(marked.error());
      } else {
        ++counters.pushed;
      }
      continue;
    }
    // Every failure, a payload that does not convert included,
    // follows the retry rule.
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

struct PhaseCounts {
  std::uint64_t moved = 0;
  std::uint64_t conflicts = 0;
  bool cancelled = false;
};

// Puts each remote-won copy in place of the school's first local document with
// its id, in one modify_collection.
Status store_remote_won(const CycleParams& params, std::string_view collection,
                        std::vector<std::pair<std::string, json::value>>& won) {
  if (won.empty()) return {};
  std::unordered_map<std::string, json::value*> wanted;
  for (auto& [key, copy] : won) wanted.emplace(key, &copy);
  return modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    bool changed = false;
    for (json::value& document : documents) {
      if (wanted.empty()) break;
      if (!school_owns(collection, document, params.org_id)) continue;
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

// The push reads the remote collection once, through one cursor, and
// decides each local document against that copy: a look-up by id per
// document makes some servers (FerretDB on SQLite) scan the collection each
// time, which grows with the square of the documents.
Result<PhaseCounts> push_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote) {
  PhaseCounts counts;
  json::array mine;
  if (auto documents = load_collection(params.db_dir, collection)) {
    for (json::value& document : *documents) {
      if (school_owns(collection, document, params.org_id)) mine.push_back(json::value(document, json::storage_ptr()));
    }
  }
  if (mine.empty()) return counts;
  std::unordered_map<std::string, json::object> found;
  // A failed look-up fails the push: the remote is never
  // overwritten blindly.
  OAK_TRY(remote.find_all(static_cast<std::uint32_t>(kPage), [&](json::object document) {
    if (auto id = document_sync_id(document)) found.insert_or_assign(id_key(*id), std::move(document));
    return true;
  }));
  for (std::size_t start = 0; start < mine.size(); start += kChunk) {
    if (cancelled(params)) {
      counts.cancelled = true;
      return counts;
    }
    const std::size_t end = std::min(mine.size(), start + kChunk);
    std::vector<std::pair<BsonPtr, BsonPtr>> replacements;  // filter, replacement
    std::vector<BsonPtr> inserts;
    std::vector<std::pair<std::string, json::value>> remote_won;
    for (std::size_t i = start; i < end; ++i) {
      auto id = document_sync_id(mine[i]);
      if (!id) continue;
      const json::value& local = mine[i];
      std::string key = id_key(*id);
      auto remote_copy = found.find(key);
      if (remote_copy == found.end()) {
        // Not on the remote: an insert of the stamped copy, as the
        // replace-with-upsert would do, in one insertMany per chunk.
        // A document known by `id` alone gets that value as its `_id`, as
        // the upsert's filter would give it.
        json::value upload = stamped_for_upload(local);
        if (upload.is_object() && !upload.get_object().contains("_id")) {
          json::object with_id;
          with_id.reserve(upload.get_object().size() + 1);
          with_id.emplace("_id", *id);
          for (const auto& member : upload.get_object()) with_id.emplace(member.key(), member.value());
          upload = std::move(with_id);
        }
        OAK_ASSIGN_OR_RETURN(BsonPtr document, json_to_bson_document(upload));
        inserts.push_back(std::move(document));
        found.emplace(std::move(key), json::object());  // a repeated id is then replaced, not inserted twice
        continue;
      }
      auto [winner, second_won] = newer_document_wins(local, json::value(remote_copy->second));
      if (second_won) {
        remote_won.emplace_back(std::move(key), std::move(winner));
        ++counts.conflicts;
        continue;
      }
      OAK_ASSIGN_OR_RETURN(BsonPtr replacement, json_to_bson_document(winner));
      OAK_ASSIGN_OR_RETURN(BsonPtr filter, id_filter(*id));
      replacements.emplace_back(std::move(filter), std::move(replacement));
    }
    OAK_TRY(store_remote_won(params, collection, remote_won));
    OAK_TRY(remote.insert_many(inserts));
    counts.moved += inserts.size();
    for (const auto& [filter, replacement] : replacements) {
      OAK_TRY(remote.replace_upsert(*filter, *replacement));
      ++counts.moved;
    }
  }
  return counts;
}

// ---- pull ------------------------------------------------------------------

// The ids of the school's outstanding deletes of `collection`: a pull never
// brings back a document deleted here whose delete is still queued.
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

// Merges the pulled documents, in cursor order, in one modify_collection.
Status merge_pulled(const CycleParams& params, std::string_view collection, std::vector<json::object>& pulled,
                    PhaseCounts& counts) {
  if (pulled.empty()) return {};
  const auto deletes = outstanding_deletes(params, collection);
  std::uint64_t moved = 0, conflicts = 0;
  Status merged = modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    moved = conflicts = 0;
    std::unordered_map<std::string, std::size_t> position;  // the school's first document per id
    for (std::size_t i = 0; i < documents.size(); ++i) {
      if (!school_owns(collection, documents[i], params.org_id)) continue;
      if (auto id = document_sync_id(documents[i])) position.try_emplace(id_key(*id), i);
    }
    bool changed = false;
    for (json::object& remote : pulled) {
      const json::value remote_value(std::move(remote));
      if (!school_owns(collection, remote_value, params.org_id)) continue;
      const auto id = document_sync_id(remote_value);
      if (!id || deleted_here(deletes, *id)) continue;
      std::string key = id_key(*id);
      auto local = position.find(key);
      if (local == position.end()) {
        position.emplace(std::move(key), documents.size());
        documents.push_back(remote_value);
        ++moved;
        changed = true;
        continue;
      }
      auto [winner, remote_won] = newer_document_wins(documents[local->second], remote_value);
      if (remote_won) {
        documents[local->second] = std::move(winner);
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

Result<PhaseCounts> pull_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote) {
  PhaseCounts counts;
  std::vector<json::object> pulled;
  // Pages of 100 in cursor order, as one cursor in batches of 100: the
  // cancel flag is read before each page, and the whole collection is read
  // once (a skip of n would read the n skipped documents again).
  Status fetched;
  if (cancelled(params)) {
    counts.cancelled = true;
  } else {
    fetched = remote.find_all(static_cast<std::uint32_t>(kPage), [&](json::object document) {
      pulled.push_back(std::move(document));
      if (pulled.size() % kPage == 0 && cancelled(params)) {
        counts.cancelled = true;
        return false;
      }
      return true;
    });
  }
  // What arrived before a failure is merged all the same.
  OAK_TRY(merge_pulled(params, collection, pulled, counts));
  OAK_TRY(fetched);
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
  if (params.direction == SyncDirection::full) OAK_TRY(queue_phase(client, params, counters));
  const bool push = params.direction != SyncDirection::pull;
  const bool pull = params.direction != SyncDirection::push;
  for (std::string_view collection : synced_collections()) {
    if (cancelled(params)) return fail(std::string(kSyncCancelled));
    const auto start = sync_clock().monotonic();
    RemoteCollection remote =
        client.collection(params.database_name, remote_collection_name(params.collection_prefix, collection));
    auto failure_entry = [&](std::string_view operation, std::string error) {
      ++counters.failed;
      log_entry(params, {{"operation", operation},
                         {"collection", collection},
                         {"status", "failed"},
                         {"error", std::move(error)},
                         {"durationMs", elapsed(start)}});
    };
    bool stopped = false;
    if (push) {
      auto pushed = push_phase(params, collection, remote);
      if (!pushed) {
        failure_entry("push", pushed.error());
        continue;
      }
      counters.pushed += pushed->moved;
      counters.conflicts += pushed->conflicts;
      stopped = pushed->cancelled;
    }
    if (pull && !stopped) {
      auto pulled = pull_phase(params, collection, remote);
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
