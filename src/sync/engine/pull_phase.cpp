#include "sync/engine/pull_phase.hpp"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "sync/engine/arrival_follow_ups.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/push_writes.hpp"
#include "sync/engine/school_copies.hpp"
#include "sync/engine/school_currency_list.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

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
  std::vector<json::value> replaced;  // local records a newer remote copy replaced
  std::vector<json::value> stored;  // the ids of the copies stored
  std::vector<json::value> deleted_remotely;  // remote copies of records deleted on some device
};

// Merges the pulled documents, in cursor order, in one modify_collection; the
// school's records deleted on another device are removed. What the pulled
// copies make of the collection commits with them: copies of one thing of
// the school under two ids are merged (its currency list is one list), and
// the note of what is still to follow is left (arrival_follow_ups.hpp),
// naming every copy stored: the upgrade reads each that lacks the history
// this build keeps, whatever its print says, and one that replaced an
// upgraded record gets it again.
// `spelt` holds each pulled copy's `_id` as the remote spelt it.
Status merge_pulled(const CycleParams& params, std::string_view collection, std::vector<json::value>& pulled,
                    std::vector<json::value>& spelt, const DeletedIds& deleted, PhaseCounts& counts,
                    MergeOutcome& outcome) {
  if (pulled.empty() && !deleted.any_in(collection) && collection != kCurrencies) return {};
  const auto deletes = outstanding_deletes(params, collection);
  // Each copy taken is stored under the id derived from its own school and
  // what it is; a copy under another id then goes from the remote database.
  std::vector<SkippedDocument> names_nothing;
  std::vector<std::string> moved_from;
  std::vector<bool> refused(pulled.size(), false);
  for (std::size_t position = 0; position < pulled.size(); ++position) {
    const auto id = document_sync_id(pulled[position]);
    if (!id || deleted_here(deletes, *id) || deleted.contains(collection, *id)) continue;
    const OwnNaturalId own = take_own_natural_id(collection, pulled[position]);
    if (own.was) moved_from.push_back(*own.was);
    if (own.refusal) names_nothing.push_back({*id, std::string(*own.refusal), spelt[position]});
    refused[position] = own.refusal.has_value();
  }
  std::size_t kept = 0;
  for (std::size_t position = 0; position < pulled.size(); ++position) {
    if (refused[position]) continue;
    if (kept != position) {
      pulled[kept] = std::move(pulled[position]);
      spelt[kept] = std::move(spelt[position]);
    }
    ++kept;
  }
  pulled.resize(kept);
  spelt.resize(kept);
  std::uint64_t moved = 0, conflicts = 0;
  const StoringCopies copies;  // the remote's copies, not local changes
  bool stored = false;
  const auto merge = [&](json::array& documents) -> Result<WriteBack> {
    moved = conflicts = 0;
    outcome = {};
    bool changed = erase_deleted(documents, params, collection, deleted);
    // The school's records by id (text or {"$oid"}), and the ids others hold.
    IdHolders holders(collection, documents);
    // Copies of one id in two spellings are copies of one record: it is
    // stored and counted once, the newest copy kept.
    std::unordered_set<std::string> stored_here;
    for (std::size_t position = 0; position < pulled.size(); ++position) {
      json::value& remote_value = pulled[position];
      const auto id = document_sync_id(remote_value);
      // A remote record naming no school is no school's to bring in: the
      // device's own currency list is never rewritten by a school's pull.
      if (!id || is_device_wide(collection, remote_value) || deleted_here(deletes, *id)) continue;
      if (deleted.contains(collection, *id)) {
        outcome.deleted_remotely.push_back(spelt[position]);
        continue;
      }
      const std::optional<std::size_t> local = holders.own(params.org_id, *id);
      if (auto held = holders.refusal(params.org_id, *id)) {
        outcome.skipped.push_back({*id, std::string(*held), spelt[position]});
        continue;
      }
      if (auto reason = unstorable(remote_value)) {
        outcome.skipped.push_back({*id, std::move(*reason), spelt[position]});
        continue;
      }
      if (!local) {
        holders.add(params.org_id, *id, documents.size());
        stored_here.insert(id_compare_key(*id));
        outcome.stored.push_back(*id);
        documents.push_back(remote_value);
        ++moved;
        changed = true;
        continue;
      }
      auto [winner, remote_won] = newer_document_wins(documents[*local], remote_value);
      // The school settings keep every term either copy saw begin; the push sends the union.
      if (std::optional<json::value> united = united_copy(collection, documents[*local], remote_value, winner)) {
        winner = *std::move(united);
        remote_won = true;
      }
      if (!remote_won) {
        ++conflicts;
        continue;
      }
      documents[*local] = std::move(winner);
      changed = true;
      if (!stored_here.insert(id_compare_key(*id)).second) {
        // Newer than another spelling's copy this pull stored: that copy was
        // the older one, and the record counts once.
        ++conflicts;
        continue;
      }
      outcome.replaced.push_back(*id);
      outcome.stored.push_back(*id);
      ++moved;
    }
    // Copies of the school's list under other ids (from a device of an older
    // build) would split it; so would another device's copy of one thing of
    // the school under another id.
    if (collection == kCurrencies) {
      changed = merge_school_currency_list_queued(params.db_dir, documents, params.org_id) || changed;
    } else if (moved > 0) {
      changed = merge_natural_splits_queued(params.db_dir, collection, documents, params.org_id) || changed;
    }
    stored = changed;
    return changed ? WriteBack::yes : WriteBack::no;
  };
  OAK_TRY(change_together(params.db_dir, [&]() -> Status {
    stored = false;
    OAK_TRY(modify_collection(params.db_dir, collection, merge));
    for (const std::string& was : moved_from) enqueue_delete_change(params.db_dir, params.org_id, collection, was);
    if (!stored) return {};
    std::vector<std::string> ids;
    for (const json::value& id : outcome.stored) {
      if (std::optional<std::string> text = id_value(id)) ids.push_back(std::move(*text));
    }
    return note_arrival_follow_up(params.db_dir, params.org_id, params.settings_before, collection, ids);
  }));
  outcome.skipped.insert(outcome.skipped.end(), names_nothing.begin(), names_nothing.end());
  counts.moved += moved;
  counts.conflicts += conflicts;
  return {};
}

}  // namespace

Result<PhaseCounts> pull_phase(const CycleParams& params, std::string_view collection, RemoteCollection& remote,
                               const DeletedIds& deleted) {
  PhaseCounts counts;
  std::vector<json::value> pulled;
  std::vector<json::value> spelt;  // each pulled copy's `_id` as the remote spelt it
  MergeOutcome outcome;
  // Pages of 100 in cursor order, as one cursor in batches of 100: the
  // cancel flag is read before each page, and the whole collection is read
  // once (a skip of n would read the n skipped documents again).
  Status fetched;
  if (run_cancelled(params)) {
    counts.cancelled = true;
  } else {
    const BsonPtr filter = school_filter(collection, params.org_id);
    std::uint64_t received = 0;
    fetched = remote.find_all(static_cast<std::uint32_t>(kRemotePage), [&](json::object document) {
      std::optional<json::value> id;
      if (const json::value* held = document.if_contains("_id")) id = *held;
      if (auto copy = school_copy(collection, params, std::move(document))) {
        if (id && !id_view(*id)) {
          outcome.skipped.push_back({*id, std::string(kNoRecordId)});
        } else {
          pulled.push_back(std::move(*copy));
          spelt.push_back(id.value_or(json::value(nullptr)));
        }
      } else if (id) {
        // Found by the school's condition yet naming another school too: no school's record.
        outcome.skipped.push_back({*id, std::string(kHeldByAnotherSchool)});
      }
      if (++received % kRemotePage == 0 && run_cancelled(params)) {
        counts.cancelled = true;
        return false;
      }
      return true;
    }, filter.get());
  }
  // What arrived before a failure is merged all the same.
  std::vector<SkippedDocument> claimed_twice = std::move(outcome.skipped);
  OAK_TRY(merge_pulled(params, collection, pulled, spelt, deleted, counts, outcome));
  outcome.skipped.insert(outcome.skipped.end(), claimed_twice.begin(), claimed_twice.end());
  pass_over(params, counts, "pull", collection, outcome.skipped);
  log_replaced(params, "pull", collection, outcome.replaced);
  OAK_TRY(fetched);
  OAK_TRY(delete_school_copies(remote, collection, params.org_id, outcome.deleted_remotely));
  return counts;
}

}  // namespace oak
