#include "sync/engine/queue_phase.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/school_membership.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "json/json_members.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/marks_of_one_day.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/engine/pupils_kept_for_money.hpp"
#include "sync/engine/push_writes.hpp"
#include "sync/engine/school_copies.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_state.hpp"
#include "sync/queue/deletes_seen.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The document a queued change passed over, by name, or none.
using PassedOver = std::optional<SkippedDocument>;

bool sends_a_copy(std::string_view operation) {
  return operation == "insert" || operation == "update" || operation == "upsert";
}

// The id a queued copy goes out under: its payload's own `_id`, else the
// entry's `documentId`.
json::value queued_id(const json::object& entry, const json::value& copy) {
  json::value id{std::string_view(text_member_or(entry, "documentId"))};
  if (auto own = document_sync_id(copy); own && copy.is_object() && copy.get_object().contains("_id")) id = *own;
  return id;
}

// A delete of a register mark: one a merge of a pupil's marks of one day may
// have queued (marks_of_one_day.hpp).
bool is_merged_mark_delete(const json::object& entry) {
  return text_member_or(entry, "collection") == kSchoolAttendance && text_member_or(entry, "operation") == "delete";
}

// By collection and id key: the school's remote copies of the records the
// queue would replace (and of the marks it would delete), read with one query per collection. A failed read
// fails the phase: a remote copy is never replaced blindly.
using QueuedInPlace = std::unordered_map<std::string, std::unordered_map<std::string, json::value>>;
Result<QueuedInPlace> remote_copies_of_queued(RemoteClient& client, const CycleParams& params,
                                              const json::array& pending) {
  std::unordered_map<std::string, std::vector<json::value>> ids;
  for (const json::value& value : pending) {
    if (!value.is_object()) continue;
    const json::object& entry = value.get_object();
    if (is_merged_mark_delete(entry)) {
      ids[std::string(kSchoolAttendance)].push_back(json::value(text_member_or(entry, "documentId")));
    }
    if (!sends_a_copy(text_member_or(entry, "operation"))) continue;
    const json::value* payload = entry.if_contains("payload");
    ids[text_member_or(entry, "collection")].push_back(queued_id(entry, payload != nullptr ? *payload : json::value()));
  }
  QueuedInPlace found;
  for (const auto& [collection, wanted] : ids) {
    RemoteCollection remote = remote_of(client, params, collection);
    OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(collection, params.org_id, wanted));
    OAK_ASSIGN_OR_RETURN(found[collection], school_copies_found(remote, params, collection, filter.get()));
  }
  return found;
}

// Sends one queued change; passes it over when the remote database cannot
// hold its payload (the push's size rule).
Result<PassedOver> apply_queued_change(RemoteClient& client, const CycleParams& params, const json::object& entry,
                                       const QueuedInPlace& in_place, DeletedIds& deleted) {
  const std::string collection = text_member_or(entry, "collection");
  const std::string operation = text_member_or(entry, "operation");
  const std::string document_id = text_member_or(entry, "documentId");
  RemoteCollection remote = remote_of(client, params, collection);
  if (operation == "delete") {
    // First the record that tells the other devices, then the copy itself
    // (as text, or as the object id its text spells).
    RemoteCollection deletions = remote_of(client, params, kRemoteDeletions);
    // Its time is when the delete was made (the entry's), which a revive compares.
    std::string made_at = text_member_or(entry, "createdAt");
    Deletion deletion{made_at.empty() ? sync_clock().now_text() : std::move(made_at), integer_member(entry, kMadeAtMs),
                      std::nullopt, {}};
    if (collection == kSchoolStudents) {
      OAK_ASSIGN_OR_RETURN(deletion, pupil_deletion(params, entry, std::move(deletion)));
    }
    OAK_TRY(record_remote_deletion(deletions, params.org_id, collection, document_id, deletion));
    deleted.add(collection, document_id, std::move(deletion));
    const json::array forms = remote_id_forms(document_id);
    OAK_TRY(delete_school_copies(remote, collection, params.org_id, forms));
    return PassedOver();
  }
  if (sends_a_copy(operation)) {
    const json::value* payload = entry.if_contains("payload");
    const json::value copy = stamped_for_upload(payload != nullptr ? *payload : json::value(json::object()));
    // A payload that does not convert fails (and follows the retry rule).
    OAK_ASSIGN_OR_RETURN(BsonPtr replacement, json_to_bson_document(copy));
    // The id the push uses: the payload's own `_id`, converted.
    const json::value id = queued_id(entry, copy);
    // A record deleted on another device stays deleted.
    if (deleted.contains(collection, id)) return PassedOver();
    // A copy later than the queued one by the push's rule (another device's
    // edit, or a later one of equal version) is not sent over: the push
    // settles the record as it is now against it.
    const auto copies = in_place.find(collection);
    const bool in_place_here = copies != in_place.end() && copies->second.contains(id_key(id));
    if (in_place_here && second_is_later(copy, copies->second.at(id_key(id)))) return PassedOver();
    // A new copy under the id derived for the school and what it is goes out
    // with the push, which takes that id from a record there holding it
    // unfounded (push_writes.hpp).
    if (!in_place_here && natural_id_of(collection, copy, params.org_id) == id_value(id)) return PassedOver();
    if (Status fits = fits_remote_database(*replacement.get()); !fits) {
      return PassedOver(SkippedDocument{std::move(id), cannot_hold_reason(fits.error())});
    }
    OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(collection, params.org_id, std::span(&id, 1)));
    OAK_TRY(remote.replace_upsert(*filter, *replacement));
    return PassedOver();
  }
  return fail("Unknown operation: " + operation);
}

}  // namespace

Status queue_phase(RemoteClient& client, const CycleParams& params, CycleCounters& counters, DeletedIds& deleted) {
  const json::array pending = list_pending_sync_queue(params.db_dir, params.org_id);
  OAK_ASSIGN_OR_RETURN(const QueuedInPlace in_place, remote_copies_of_queued(client, params, pending));
  std::optional<Result<json::array>> register_read;  // read once, where a mark's delete needs it
  for (const json::value& value : pending) {
    if (run_cancelled(params)) return fail(std::string(kSyncCancelled));
    if (!value.is_object()) continue;
    const json::object& entry = value.get_object();
    const std::string entry_id = text_member_or(entry, "_id");
    const std::string collection = text_member_or(entry, "collection");
    const std::uint64_t retries = std::max<std::int64_t>(integer_member(entry, "retryCount").value_or(0), 0);
    auto record_failure = [&](std::string text) {
      ++counters.failed;
      log_run_entry(params, {{"operation", "queue"}, {"collection", collection}, {"status", "failed"}, {"error", text}});
    };
    if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "processing", retries, std::nullopt); !marked) {
      record_failure(marked.error());
      continue;
    }
    // A pupil another device took money for that this one has not seen is
    // not deleted: the pull brings it back with the money.
    if (collection == kSchoolStudents && text_member_or(entry, "operation") == "delete") {
      auto kept = keep_pupil_paid_elsewhere(client, params, text_member_or(entry, "documentId"));
      // Kept, it goes out as it was deleted when that copy is the later.
      Result<bool> sent = kept && *kept ? send_pupil_as_deleted(client, params, entry) : Result<bool>(false);
      if (!sent) kept = fail(sent.error());
      if (kept && *kept) {
        if (*sent) ++counters.pushed;
        if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "completed", retries, (*kept)->reason); !marked) {
          record_failure(marked.error());
        }
        counters.kept_pupils.push_back(**std::move(kept));
        continue;
      }
      if (!kept) {
        const std::uint64_t attempts = retries + 1;
        (void)mark_sync_queue_entry(params.db_dir, entry_id, queue_status_after_failure(attempts, params.retry_limit),
                                    attempts, kept.error());
        ++counters.failed;
        continue;
      }
    }
    // A mark of no class changed on the remote since this device took it
    // into its class's mark is not deleted: the pull brings the change and
    // the merge takes it in.
    if (is_merged_mark_delete(entry)) {
      const auto marks = in_place.find(std::string(kSchoolAttendance));
      const std::string key = id_key(json::value(text_member_or(entry, "documentId")));
      if (marks != in_place.end() && marks->second.contains(key)) {
        if (!register_read) register_read = load_collection(params.db_dir, kSchoolAttendance);
        if (*register_read && changed_since_its_merge(**register_read, params.org_id, marks->second.at(key))) {
          if (auto marked = mark_sync_queue_entry(params.db_dir, entry_id, "completed", retries,
                                                  std::string(kChangedSinceItsMerge));
              !marked) {
            record_failure(marked.error());
          }
          continue;
        }
      }
    }
    auto applied = apply_queued_change(client, params, entry, in_place, deleted);
    if (applied) {
      // A change passed over is settled too, with why: sent again it would
      // be refused the same way. It is named in the log, not counted as failed.
      const PassedOver& passed_over = *applied;
      const std::optional<std::string> why =
          passed_over ? std::optional<std::string>(passed_over->reason) : std::nullopt;
      // A delete sent is noted among the deletes seen in the commit that settles it.
      const bool delete_sent = !passed_over && text_member_or(entry, "operation") == "delete";
      const Status marked = change_together(params.db_dir, [&]() -> Status {
        OAK_TRY(mark_sync_queue_entry(params.db_dir, entry_id, "completed", retries, why));
        return delete_sent ? note_deletes_seen(params.db_dir, params.org_id, deleted.seen()) : Status{};
      });
      if (!marked) {
        record_failure(marked.error());
      } else if (passed_over) {
        log_skipped(params, "queue", collection, {*passed_over});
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
  }, run_change_options());
}

}  // namespace oak
