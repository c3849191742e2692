#include "sync/engine/push_phase.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/school_membership.hpp"
#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/push_writes.hpp"
#include "sync/engine/school_copies.hpp"
#include "sync/engine/school_filter.hpp"

namespace oak {
namespace {

// Local documents are decided this many at a time, the cancel flag read before each.
constexpr std::size_t kChunk = 100;

// The document with `id` as its first member `_id` when it has no `_id`.
json::value with_remote_id(json::value document, const json::value& id) {
  if (!document.is_object() || document.get_object().contains("_id")) return document;
  json::object with_id;
  with_id.reserve(document.get_object().size() + 1);
  with_id.emplace("_id", id);
  for (const auto& member : document.get_object()) with_id.emplace(member.key(), member.value());
  return with_id;
}

// Puts each remote-won copy in place of the school's first local document with
// its id (in any spelling), in one modify_collection; never over a record of
// the device's own currency list, which is no school's to rewrite.
// `replaced` gets the ids of the records replaced.
Status store_remote_won(const CycleParams& params, std::string_view collection,
                        std::vector<std::pair<std::string, json::value>>& won, std::vector<json::value>& replaced) {
  if (won.empty()) return {};
  std::unordered_map<std::string, json::value*> wanted;
  for (auto& [key, copy] : won) wanted.emplace(key, &copy);
  return modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    replaced.clear();
    for (json::value& document : documents) {
      if (wanted.empty()) break;
      if (!names_school(collection, document, params.org_id)) continue;
      const auto id = document_sync_id(document);
      if (!id) continue;
      auto found = wanted.find(id_compare_key(*id));
      if (found == wanted.end()) continue;
      replaced.push_back(*id);
      document = *found->second;
      wanted.erase(found);
    }
    return replaced.empty() ? WriteBack::no : WriteBack::yes;
  }, run_change_options());
}

// The school's remote records of `collection`, by id_compare_key: copies of
// one id in two spellings are copies of one record, and the newest of them is
// the record's remote copy.
Result<std::unordered_map<std::string, RemoteRecord>> remote_records(RemoteCollection& remote,
                                                                     const CycleParams& params,
                                                                     std::string_view collection) {
  const BsonPtr filter = school_filter(collection, params.org_id);
  std::unordered_map<std::string, RemoteRecord> found;
  OAK_TRY(remote.find_all(static_cast<std::uint32_t>(kRemotePage), [&](json::object document) {
    const json::value* held = document.if_contains("_id");
    const json::value spelt = held != nullptr ? *held : json::value(nullptr);
    std::optional<json::value> copy = school_copy(collection, params, std::move(document));
    const std::optional<json::value> id = copy ? document_sync_id(*copy) : std::nullopt;
    if (!id) return true;
    RemoteRecord& record = found[id_compare_key(*id)];
    if (record.ids.empty() || second_is_newer(record.newest, *copy)) record.newest = std::move(*copy);
    record.ids.push_back(spelt);
    return true;
  }, filter.get()));
  return found;
}

// The copies a killed batch left pending for `collection` that are newer
// than the school's remote copy in place (or have none), by id key: they go
// out with this push unless a local copy is newer still.
std::unordered_map<std::string, json::value> pending_to_settle(const CycleParams& params, std::string_view collection,
                                                               std::span<const PendingCopy> pending,
                                                               const std::unordered_map<std::string, RemoteRecord>& found,
                                                               const DeletedIds& deleted) {
  std::unordered_map<std::string, json::value> settle;
  for (const PendingCopy& copy : pending) {
    const json::value document(copy.document);
    auto id = document_sync_id(document);
    if (!id || !school_owns(collection, document, params.org_id) || deleted.contains(collection, *id)) continue;
    std::string key = id_compare_key(*id);
    auto in_place = found.find(key);
    if (in_place != found.end() && (same_record(document, in_place->second.newest) ||
                                    newer_document_wins(document, in_place->second.newest).second)) {
      continue;
    }
    auto earlier = settle.find(key);
    if (earlier != settle.end() && newer_document_wins(document, earlier->second).second) continue;
    settle.insert_or_assign(std::move(key), document);
  }
  return settle;
}

}  // namespace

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
  OAK_ASSIGN_OR_RETURN(auto found, remote_records(remote, params, collection));
  auto settle = pending_to_settle(params, collection, pending, found, deleted);
  PushWrites writes(remote, pending_remote, params.org_id, collection);
  auto in_place = [&](const std::string& key) -> const RemoteRecord* {
    auto record = found.find(key);
    return record != found.end() ? &record->second : nullptr;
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
    pass_over(params, counts, "push", collection, writes.skipped());
    pass_over(params, counts, "push", collection, unstorable_copies);
    // Every pending copy is settled now: written, or older than what is in place.
    std::vector<json::value> settled_records;
    for (const PendingCopy& copy : pending) settled_records.push_back(copy.record_id);
    OAK_TRY(remove_pending_records(pending_remote, params.org_id, settled_records));
    const StoringCopies copies;  // what the remote held, not a local change
    std::vector<json::value> replaced;
    OAK_TRY(store_remote_won(params, collection, remote_won, replaced));
    counts.replaced_here += replaced.size();
    log_replaced(params, "push", collection, replaced);
    if (any_deleted) {
      OAK_TRY(modify_collection(params.db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
        return erase_deleted(documents, params, collection, deleted) ? WriteBack::yes : WriteBack::no;
      }, run_change_options()));
    }
    return {};
  };
  for (std::size_t start = 0; start < mine.size(); start += kChunk) {
    if (run_cancelled(params)) {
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
      std::string key = id_compare_key(*id);
      if (!seen.insert(key).second) continue;
      const RemoteRecord* remote_copy = in_place(key);
      if (deleted.contains(collection, *id)) {
        any_deleted = true;
        if (remote_copy != nullptr) {
          for (const json::value& spelt : remote_copy->ids) writes.remove(spelt);
        }
        continue;
      }
      // The newest remote copy: a pending one where it is newer than the one in place.
      std::optional<json::value> pending_copy;
      if (auto waiting = settle.find(key); waiting != settle.end()) {
        pending_copy = std::move(waiting->second);
        settle.erase(waiting);
      }
      const json::value* newest = pending_copy ? &*pending_copy : remote_copy != nullptr ? &remote_copy->newest : nullptr;
      if (newest == nullptr) {
        OAK_TRY(writes.write(*id, stamped_for_upload(local), nullptr));
        continue;
      }
      if (same_record(local, *newest)) {
        if (pending_copy) OAK_TRY(writes.write(*id, *pending_copy, remote_copy));
        continue;  // the same record
      }
      auto [winner, second_won] = newer_document_wins(local, *newest);
      // The school settings keep every term either copy saw begin: the union
      // is sent and stored here.
      if (std::optional<json::value> united = united_copy(collection, local, *newest, winner)) {
        OAK_TRY(writes.write(*id, *united, remote_copy));
        remote_won.emplace_back(std::move(key), *std::move(united));
        continue;
      }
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

}  // namespace oak
