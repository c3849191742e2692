/*
 * Builds, reads and deletes the records that hold a batch's documents while its remote copies are
 * being replaced. Every remote read or delete here starts from the same school condition, and the
 * deletes narrow it further by batch or by record ids. Loaded records are grouped in memory by
 * collection, where they can be cut by time before a caller asks for one collection's copies.
 */
#include "sync/engine/pending_writes.hpp"

#include "core/ids.hpp"
#include "json/json_members.hpp"
#include "sync/engine/school_filter.hpp"

namespace oak {
namespace {

constexpr std::uint32_t kPendingReadBatch = 1000;

BsonPtr school_records(std::string_view org_id) {
  BsonPtr filter(bson_new());
  append_bson_text(filter.get(), "orgId", org_id);
  return filter;
}

}  // namespace

std::span<const PendingCopy> PendingWrites::of(std::string_view collection) const {
  auto found = copies_.find(std::string(collection));
  if (found == copies_.end()) return {};
  // The span views the vector inside the map, so a later add or keep_written_before can leave it
  // dangling.
  return found->second;
}

void PendingWrites::keep_written_before(std::string_view time) {
  for (auto entry = copies_.begin(); entry != copies_.end();) {
    // Times compare as plain text, so both sides must share one form that sorts by time. With
    // `time` "10:00", a copy stamped "09:59" stays and one stamped "10:00" goes.
    std::erase_if(entry->second, [&](const PendingCopy& copy) { return copy.written_at >= time; });
    // A collection left without copies is erased too, because empty() looks only at the map.
    entry = entry->second.empty() ? copies_.erase(entry) : std::next(entry);
  }
}

Result<PendingWrites> load_pending_writes(RemoteCollection& pending, std::string_view org_id) {
  PendingWrites writes;
  const BsonPtr filter = school_records(org_id);
  OAK_TRY(pending.find_all(kPendingReadBatch, [&](json::object record) {
    const std::optional<std::string_view> collection = text_member(record, "collection");
    json::value* document = record.if_contains("document");
    const json::value* id = record.if_contains("_id");
    // Returning true moves on to the next record, so one unreadable record does not end the load.
    if (!collection || document == nullptr || !document->is_object() || id == nullptr) return true;
    writes.add(*collection, PendingCopy{*id, text_member_or(record, "writtenAt"), std::move(document->get_object())});
    return true;
  }, filter.get()));
  return writes;
}

Result<InsertRefusals> record_pending_writes(RemoteCollection& pending, std::string_view org_id,
                                                         std::string_view collection, std::string_view batch,
                                                         std::string_view written_at,
                                                         std::span<const bson_t* const> documents) {
  std::vector<BsonPtr> records;
  std::vector<const bson_t*> sent;
  records.reserve(documents.size());
  sent.reserve(documents.size());
  const std::vector<std::string> ids = new_random_ids(documents.size());
  for (std::size_t i = 0; i < documents.size(); ++i) {
    BsonPtr record(bson_new());
    append_bson_text(record.get(), "_id", ids[i]);
    append_bson_text(record.get(), "orgId", org_id);
    append_bson_text(record.get(), "collection", collection);
    append_bson_text(record.get(), "batch", batch);
    append_bson_text(record.get(), "writtenAt", written_at);
    bson_append_document(record.get(), "document", -1, documents[i]);
    // `sent` keeps the order of `documents`, which lets a refused position point back to its
    // document; `records` owns what these pointers reach and must outlive the insert.
    sent.push_back(record.get());
    records.push_back(std::move(record));
  }
  return pending.insert_many_unordered(sent);
}

Status remove_pending_batch(RemoteCollection& pending, std::string_view org_id, std::string_view batch) {
  BsonPtr filter = school_records(org_id);
  append_bson_text(filter.get(), "batch", batch);
  return pending.delete_many(*filter);
}

Status remove_pending_records(RemoteCollection& pending, std::string_view org_id,
                              std::span<const json::value> record_ids) {
  if (record_ids.empty()) return {};
  BsonPtr filter = school_records(org_id);
  OAK_TRY(append_id_in(filter.get(), record_ids));
  return pending.delete_many(*filter);
}

}  // namespace oak
