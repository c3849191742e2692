// The deletion records on the remote database: when a run sends a queued
// delete it also leaves a record {_id, orgId, collection, documentId,
// deletedAt} in the remote collection "sync_deletions" (with the collection
// prefix), so every other device of the school learns of the delete: its runs
// remove the record locally and remotely and never push it back, whichever
// copy is newer. A delete is final: the record's id is never taken again.
// The synchronised collections keep their own form. Thread-safe per client.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/remote_client.hpp"
#include "sync/queue/deletes_seen.hpp"

namespace oak {

inline constexpr std::string_view kRemoteDeletions = "sync_deletions";

// What a deletion record tells of one delete: when it was made, and for a
// pupil the record as it was deleted (`record`) and the till records the
// deleting device held for it (`paymentsSeen`): money it never saw keeps the
// pupil (pupils_kept_for_money.hpp). Empty where the record names none.
struct Deletion {
  std::string deleted_at;
  std::optional<std::int64_t> deleted_at_ms;  // to the millisecond, where the record says
  std::optional<json::object> record;
  std::unordered_set<std::string> payments_seen;
};

// What tells `deletion` apart from another delete of the same record.
json::object deletion_identity(const Deletion& deletion);

// The deleted ids of a school, by collection, each id as its text (an object
// id as its 24 hexadecimal digits).
class DeletedIds {
 public:
  void add(std::string_view collection, std::string_view id, Deletion deletion = {}) {
    ids_[std::string(collection)].insert_or_assign(std::string(id), std::move(deletion));
  }
  bool contains(std::string_view collection, const json::value& id) const;
  bool any_in(std::string_view collection) const { return ids_.contains(std::string(collection)); }
  // The delete of `id`, when there is one.
  const Deletion* find(std::string_view collection, std::string_view id) const;
  // Forgets one delete: the record came back.
  void erase(std::string_view collection, std::string_view id);
  // Each delete, as a device notes those it has seen.
  DeletesSeen seen() const;

 private:
  std::unordered_map<std::string, std::unordered_map<std::string, Deletion>> ids_;
};

// Records the delete of `document_id` of `collection` for the school, with
// what `deletion` tells of it beside its time.
Status record_remote_deletion(RemoteCollection& deletions, std::string_view org_id, std::string_view collection,
                              std::string_view document_id, const Deletion& deletion);

// One record of the school a deletion record names.
struct DeletedRecord {
  std::string collection;
  std::string document_id;
};

// Removes the school's deletion records of `records`: those records came
// back, by an import or a restore, and travel again.
Status withdraw_remote_deletions(RemoteCollection& deletions, std::string_view org_id,
                                 std::span<const DeletedRecord> records);

// Every deletion record of the school; fails with the server's text, or
// "a deletion record cannot be read: <its _id>" for one without a
// `collection` or `documentId`.
Result<DeletedIds> load_remote_deletions(RemoteCollection& deletions, std::string_view org_id);

}  // namespace oak
