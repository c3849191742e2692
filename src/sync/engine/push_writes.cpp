#include "sync/engine/push_writes.hpp"

#include "core/ids.hpp"
#include "sync/engine/pending_writes.hpp"
#include "sync/engine/school_filter.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/engine/sync_state.hpp"

namespace oak {
namespace {

constexpr std::size_t kWriteBatch = 1000;

}  // namespace

Status fits_remote_database(const bson_t& document) {
  if (document.len <= kLargestRemoteDocument) return {};
  return fail("too large for the remote database: " + std::to_string(document.len) + " bytes (at most " +
              std::to_string(kLargestRemoteDocument) + ")");
}

Result<BsonPtr> remote_document(const json::value& document) {
  OAK_ASSIGN_OR_RETURN(BsonPtr converted, json_to_bson_document(document));
  OAK_TRY(fits_remote_database(*converted.get()));
  return converted;
}

std::string cannot_hold_reason(std::string_view error) {
  return "the remote database cannot hold it: " + std::string(error);
}

Status delete_school_copies(RemoteCollection& remote, std::string_view collection, std::string_view org_id,
                            std::span<const json::value> ids) {
  if (ids.empty()) return {};
  OAK_ASSIGN_OR_RETURN(BsonPtr filter, school_ids_filter(collection, org_id, ids));
  return remote.delete_many(*filter);
}

PushWrites::PushWrites(RemoteCollection& remote, RemoteCollection& pending, std::string_view org_id,
                       std::string_view collection)
    : remote_(remote), pending_(pending), org_id_(org_id), collection_(collection) {}

void PushWrites::remove(const json::value& id) { removed_.push_back(id); }

Status PushWrites::write(const json::value& id, const json::value& document, const json::value* replaced) {
  Result<BsonPtr> converted = remote_document(document);
  if (!converted) {
    // Passed over by name; its remote copy stays as it is.
    skipped_.push_back({id, cannot_hold_reason(converted.error())});
    return {};
  }
  if (replaced != nullptr) {
    Result<BsonPtr> previous = json_to_bson_document(*replaced);
    replacements_.push_back({documents_.size(), previous ? std::move(*previous) : BsonPtr()});
    removed_.push_back(id);
  }
  ids_.push_back(id);
  documents_.push_back(std::move(*converted));
  return removed_.size() + documents_.size() >= kWriteBatch ? flush() : Status{};
}

Status PushWrites::flush() {
  if (removed_.empty() && documents_.empty()) return {};
  const std::string batch = new_random_id();
  if (!replacements_.empty()) {
    std::vector<const bson_t*> replacing;
    replacing.reserve(replacements_.size());
    for (const Replacement& replacement : replacements_) replacing.push_back(documents_[replacement.position].get());
    OAK_TRY(record_pending_writes(pending_, org_id_, collection_, batch, sync_clock().now_text(), replacing));
  }
  OAK_TRY(delete_school_copies(remote_, collection_, org_id_, removed_));
  OAK_ASSIGN_OR_RETURN(InsertRefusals refusals, remote_.insert_many_unordered(documents_));
  for (std::size_t position : refusals.taken) skipped_.push_back({ids_[position], std::string(kHeldByAnotherSchool)});
  // A copy the server refused gives its place back to the one it was to replace.
  std::vector<BsonPtr> restored;
  for (auto& [position, text] : refusals.refused) {
    skipped_.push_back({ids_[position], "the remote database refused it: " + text});
    for (Replacement& replacement : replacements_) {
      if (replacement.position == position && replacement.previous) restored.push_back(std::move(replacement.previous));
    }
  }
  if (!restored.empty()) (void)remote_.insert_many_unordered(restored);
  written_ += documents_.size() - refusals.taken.size() - refusals.refused.size();
  if (!replacements_.empty()) OAK_TRY(remove_pending_batch(pending_, org_id_, batch));
  removed_.clear();
  ids_.clear();
  documents_.clear();
  replacements_.clear();
  return {};
}

}  // namespace oak
