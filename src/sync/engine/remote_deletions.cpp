/*
 * Keeps the school's deletes as records in the remote collection the caller passes in, and reads
 * them back into a two-level map from collection to id text to Deletion. Recording and withdrawing
 * build the same composed key, which is how a withdrawal finds what a recording left. The loaded
 * map is a snapshot: withdrawing records remotely leaves it as it is, so the caller erases those
 * ids from it as well.
 */
#include "sync/engine/remote_deletions.hpp"

#include <algorithm>

#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/bson_convert.hpp"

namespace oak {
namespace {

// Both the number of ids in one delete command and the cursor's batch size when loading:
// withdrawing 2500 records sends three commands, of 1000, 1000 and 500 ids.
constexpr std::uint32_t kBatch = 1000;

// One record per school, collection and id.
std::string deletion_key(std::string_view org_id, std::string_view collection, std::string_view document_id) {
  // Org "o1", collection "c" and id "42" give "o1/c/42". Stored records are found again by this
  // text alone, so a changed order or separator would leave them out of reach of a withdrawal.
  return std::string(org_id) + "/" + std::string(collection) + "/" + std::string(document_id);
}

}  // namespace

bool DeletedIds::contains(std::string_view collection, const json::value& id) const {
  auto found = ids_.find(std::string(collection));
  if (found == ids_.end()) return false;
  // An id that id_value gives no text for counts as not deleted.
  auto text = id_value(id);
  return text && found->second.contains(*text);
}

// The pointer leads into the map and holds until that entry is erased or the map goes; adding the
// same id again overwrites what it points to.
const Deletion* DeletedIds::find(std::string_view collection, std::string_view id) const {
  auto found = ids_.find(std::string(collection));
  if (found == ids_.end()) return nullptr;
  auto deletion = found->second.find(std::string(id));
  return deletion == found->second.end() ? nullptr : &deletion->second;
}

void DeletedIds::erase(std::string_view collection, std::string_view id) {
  auto found = ids_.find(std::string(collection));
  if (found == ids_.end()) return;
  found->second.erase(std::string(id));
  // any_in only asks whether the collection has an entry, so an emptied one must go.
  if (found->second.empty()) ids_.erase(found);
}

json::object deletion_identity(const Deletion& deletion) {
  json::object identity{{"deletedAt", deletion.deleted_at}};
  // Left out rather than written as zero, so a delete without milliseconds stays distinct from one
  // that has them.
  if (deletion.deleted_at_ms) identity["deletedAtMs"] = *deletion.deleted_at_ms;
  return identity;
}

DeletesSeen DeletedIds::seen() const {
  DeletesSeen seen;
  for (const auto& [collection, ids] : ids_) {
    for (const auto& [id, deletion] : ids) seen.emplace(delete_seen_key(collection, id), deletion_identity(deletion));
  }
  return seen;
}

Status withdraw_remote_deletions(RemoteCollection& deletions, std::string_view org_id,
                                 std::span<const DeletedRecord> records) {
  // No records means no command and success. A failure returns at once, with the earlier batches
  // already withdrawn.
  for (std::size_t start = 0; start < records.size(); start += kBatch) {
    BsonPtr filter(bson_new());
    bson_t condition, in;
    bson_append_document_begin(filter.get(), "_id", 3, &condition);
    bson_append_array_begin(&condition, "$in", 3, &in);
    for (std::size_t i = start; i < std::min(records.size(), start + kBatch); ++i) {
      // BSON array keys count from "0" in each array, so record 1000, the first of the second
      // batch, gets "0" again.
      append_bson_text(&in, std::to_string(i - start).c_str(),
                       deletion_key(org_id, records[i].collection, records[i].document_id));
    }
    bson_append_array_end(&condition, &in);
    bson_append_document_end(filter.get(), &condition);
    append_bson_text(filter.get(), "orgId", org_id);
    OAK_TRY(deletions.delete_many(*filter));
  }
  return {};
}

Status record_remote_deletion(RemoteCollection& deletions, std::string_view org_id, std::string_view collection,
                              std::string_view document_id, const Deletion& deletion) {
  const std::string key = deletion_key(org_id, collection, document_id);
  BsonPtr filter(bson_new());
  append_bson_text(filter.get(), "_id", key);
  append_bson_text(filter.get(), "orgId", org_id);
  BsonPtr record(bson_new());
  append_bson_text(record.get(), "_id", key);
  append_bson_text(record.get(), "orgId", org_id);
  append_bson_text(record.get(), "collection", collection);
  append_bson_text(record.get(), "documentId", document_id);
  append_bson_text(record.get(), "deletedAt", deletion.deleted_at);
  // The -1 has libbson measure the key's length itself.
  if (deletion.deleted_at_ms) bson_append_int64(record.get(), "deletedAtMs", -1, *deletion.deleted_at_ms);
  if (deletion.record) OAK_TRY(append_json_value(record.get(), "record", json::value(*deletion.record)));
  // With a `record`, an empty set is still written, as []; the loader reads [] and a missing
  // member alike as an empty set.
  if (deletion.record || !deletion.payments_seen.empty()) {
    json::array seen;
    for (const std::string& id : deletion.payments_seen) seen.push_back(json::value(id));
    OAK_TRY(append_json_value(record.get(), "paymentsSeen", json::value(std::move(seen))));
  }
  return deletions.replace_upsert(*filter, *record);
}

Result<DeletedIds> load_remote_deletions(RemoteCollection& deletions, std::string_view org_id) {
  DeletedIds ids;
  BsonPtr filter(bson_new());
  append_bson_text(filter.get(), "orgId", org_id);
  // A record that does not say which document it deletes cannot be followed,
  // so the deletes cannot be read: nothing may move on a guess.
  std::optional<std::string> unreadable;
  // The callback can only answer whether to go on, so it leaves its error text in `unreadable` and
  // stops the read; the text is checked once find_all has returned.
  OAK_TRY(deletions.find_all(kBatch, [&](json::object record) {
    const std::optional<std::string_view> collection = text_member(record, "collection");
    const json::value* document_id = record.if_contains("documentId");
    std::optional<std::string> id = document_id != nullptr ? id_value(*document_id) : std::nullopt;
    if (!collection || !id) {
      const json::value* record_id = record.if_contains("_id");
      unreadable = "a deletion record cannot be read: " + (record_id != nullptr ? to_compact_json(*record_id) : "{}");
      return false;
    }
    // A missing time does not make the record unreadable, as a missing `collection` or
    // `documentId` does.
    Deletion deletion{text_member_or(record, "deletedAt"), integer_member(record, "deletedAtMs"), std::nullopt, {}};
    if (const json::value* content = record.if_contains("record"); content != nullptr && content->is_object()) {
      deletion.record = content->get_object();
    }
    if (const json::value* seen = record.if_contains("paymentsSeen"); seen != nullptr && seen->is_array()) {
      for (const json::value& payment : seen->get_array()) {
        if (auto payment_id = id_value(payment)) deletion.payments_seen.insert(*std::move(payment_id));
      }
    }
    // `collection` is a view into `record`, which must live until add has copied the text. Should
    // two records name the same document, the one received last stays.
    ids.add(*collection, *id, std::move(deletion));
    return true;
  }, filter.get()));
  if (unreadable) return fail(std::move(*unreadable));
  return ids;
}

}  // namespace oak
