/*
 * Inserts, finds, updates and deletes single records of the caller's organisation. Update and
 * delete first read the collection to tell a missing record from a store failure, then look for
 * the record again inside `modify_collection`, since it may have gone between the two steps. A
 * local variable filled by the edit tells `after_write` whether there is a change to queue, and it
 * also becomes the result.
 */
#include "payroll/own_records.hpp"

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "store_util/org_documents.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The position of the caller's record with `id`, or none.
std::optional<std::size_t> own_position(const json::array& documents, const Caller& caller, std::string_view id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (has_document_id(documents[i], id) && belongs_to_org(documents[i], caller.company_id)) return i;
  }
  return std::nullopt;
}

}  // namespace

// An `orgId` in the document is overwritten, so a payload cannot place a record in another
// organisation.
Result<json::object> insert_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                                       json::object document) {
  // Set first so that the store's own stamping leaves `orgId` before `_id`.
  document["orgId"] = caller.company_id;
  return insert_org_document(app, collection, caller.company_id, std::move(document));
}

json::value find_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                            std::string_view id) {
  auto documents = list_org_documents(app, collection, caller.company_id);
  if (!documents) return nullptr;
  const json::value* found = find_by_id(*documents, id);
  // The value is copied because `found` points into `documents`, which ends with this function.
  return found != nullptr ? *found : json::value(nullptr);
}

Result<json::value> update_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                                      std::string_view id, const json::value& patch, std::string_view not_found,
                                      ReshapeRecord reshape) {
  // The record is looked up before the patch is judged, so a bad patch for a missing record fails
  // with `not_found`.
  if (find_own_record(app, caller, collection, id).is_null()) return fail(std::string(not_found));
  if (!patch.is_object()) return fail("Invalid update payload");
  json::object changes = patch.get_object();
  changes.stable_erase("_id");
  changes.stable_erase("orgId");
  drop_foreign_company_id(changes, caller.company_id);
  // Set after the patch is copied, so an `updatedAt` sent by the page does not survive.
  changes["updatedAt"] = now_iso_string();

  const auto db_dir = app.db_dir();
  json::value updated = nullptr;
  OAK_TRY(modify_collection(
      db_dir, collection,
      [&](json::array& documents) -> Result<WriteBack> {
        std::optional<std::size_t> position = own_position(documents, caller, id);
        if (!position || !documents[*position].is_object()) return WriteBack::no;  // vanished meanwhile
        json::object record = documents[*position].get_object();
        // The merge is one level deep: {"a": {"x": 1, "y": 2}} patched with {"a": {"x": 3}}
        // becomes {"a": {"x": 3}}. A null in the patch is stored as null and does not remove the
        // key.
        for (const auto& member : changes) record[member.key()] = member.value();
        // Runs on the merged record, so it sees old and new members together, and what it returns
        // is stored as it stands.
        if (reshape != nullptr) record = reshape(std::move(record));
        documents[*position] = record;
        updated = std::move(record);
        return WriteBack::yes;
      },
      {.after_write = [&] {
        if (updated.is_object()) enqueue_upsert_change(db_dir, caller.company_id, collection, updated);
      }}));
  return updated;
}

Result<bool> delete_own_record(const AppState& app, const Caller& caller, std::string_view collection,
                               std::string_view id, std::string_view not_found) {
  // An unreadable collection fails here with the store's own text, whereas an update reports it as
  // `not_found`.
  OAK_ASSIGN_OR_RETURN(json::array documents, list_org_documents(app, collection, caller.company_id));
  if (find_by_id(documents, id) == nullptr) return fail(std::string(not_found));

  const auto db_dir = app.db_dir();
  bool removed = false;
  OAK_TRY(modify_collection(
      db_dir, collection,
      [&](json::array& stored) -> Result<WriteBack> {
        json::array kept;
        kept.reserve(stored.size());
        for (json::value& document : stored) {
          // Both tests must hold, so a record of another organisation with the same id is kept.
          if (has_document_id(document, id) && belongs_to_org(document, caller.company_id)) {
            removed = true;
          } else {
            kept.emplace_back(std::move(document));
          }
        }
        if (!removed) return WriteBack::no;
        stored = std::move(kept);
        return WriteBack::yes;
      },
      {.after_write = [&] {
        if (removed) enqueue_delete_change(db_dir, caller.company_id, collection, id);
      }}));
  return removed;
}

void keep_first(json::array& documents, std::uint64_t limit) {
  // The size test also guards the cast: a limit below the array's size fits `std::size_t`. Without
  // it, a larger limit would pad the array with nulls.
  if (documents.size() > limit) documents.resize(static_cast<std::size_t>(limit));
}

}  // namespace oak
