// The copies a push is about to put in place of the school's remote ones,
// written first to the remote collection "sync_pending_writes" (with the
// collection prefix), so no remote copy is ever removed before its
// replacement is written: a batch records its replacements there, then
// deletes the copies they replace, inserts them, and removes its records. A
// run killed or cut off between its delete and its insert leaves its records,
// and a later push of any device of the school puts each copy in place where
// it is still the newest one. A record is {_id, orgId, collection, batch,
// writtenAt, document}; the synchronised collections keep their own form.
// Thread-safe per client.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/remote_client.hpp"

namespace oak {

inline constexpr std::string_view kRemotePendingWrites = "sync_pending_writes";

// A copy a batch that did not finish left pending, and the record holding it.
struct PendingCopy {
  json::value record_id;
  std::string written_at;
  json::object document;
};

// The school's pending copies left by batches that did not finish, by
// collection, in the order they were written.
class PendingWrites {
 public:
  void add(std::string_view collection, PendingCopy copy) { copies_[std::string(collection)].push_back(std::move(copy)); }
  bool empty() const { return copies_.empty(); }
  std::span<const PendingCopy> of(std::string_view collection) const;
  // Keeps the copies written before `time` (a time text): a batch under way
  // on another device writes and removes its own within seconds.
  void keep_written_before(std::string_view time);

 private:
  std::unordered_map<std::string, std::vector<PendingCopy>> copies_;
};

// The school's records. Records that cannot be read (no collection or
// document) are passed over.
Result<PendingWrites> load_pending_writes(RemoteCollection& pending, std::string_view org_id);

// One record per document of `batch` of `collection`, stamped `written_at`,
// in one unordered insert: the refused ones by their positions among
// `documents` (the others are written), or the text of an insert refused as
// a whole (some may have been written: remove_pending_batch clears them);
// fails with the driver's text when the insert got no answer.
Result<InsertRefusals> record_pending_writes(RemoteCollection& pending, std::string_view org_id,
                                                         std::string_view collection, std::string_view batch,
                                                         std::string_view written_at,
                                                         std::span<const bson_t* const> documents);

// Removes the records of `batch`.
Status remove_pending_batch(RemoteCollection& pending, std::string_view org_id, std::string_view batch);

// Removes the school's records with these ids.
Status remove_pending_records(RemoteCollection& pending, std::string_view org_id,
                              std::span<const json::value> record_ids);

}  // namespace oak
