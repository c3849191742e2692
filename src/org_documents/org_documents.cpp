/*
 * Lists, reads and changes an organisation's documents in a collection. A change runs as a
 * callback inside modify_collection, which records edits or alters the array and says whether to
 * write. Inserts, updates and deletes then queue the change for sync in after_write, using locals
 * that the callback filled in; replace_org_documents queues nothing. Updates and deletes find
 * their documents through org_document_positions, so a document of another organisation with the
 * same id is left alone.
 */
#include "org_documents/org_documents.hpp"

#include <algorithm>

#include "store/change_versions.hpp"
#include "store/collection_store.hpp"
#include "store/document_edits.hpp"
#include "core/ids.hpp"
#include "core/clock.hpp"
#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "json/member_readers.hpp"
#include "org_documents/org_document_texts.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {
namespace {

// The owner a changed document is queued under: its plain-text `orgId`.
std::optional<std::string> plain_org_id(const json::object& document) {
  // An `orgId` in any form but a plain text gives no owner, and the update or delete that asked
  // then queues no change.
  const json::value* org = document.if_contains("orgId");
  if (org == nullptr || !org->is_string()) return std::nullopt;
  return std::string(org->get_string());
}

// The first document of `org_id` with `id` that is an object, or null.
json::value* find_org_document(json::array& documents, std::string_view org_id, std::string_view id) {
  // The search goes on past another organisation's document with the same id. The returned pointer
  // leads into `documents` and holds only while that array lives unchanged.
  for (json::value& document : documents) {
    if (document.is_object() && has_document_id(document, id) && belongs_to_org(document, org_id)) return &document;
  }
  return nullptr;
}

}  // namespace

Result<json::array> list_org_documents(const AppState& app, std::string_view collection, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(app.db_dir(), collection));
  // Moved within the read's arena: a move there is a pointer copy, never a copy
  // of the document.
  json::array mine(documents.storage());
  // The whole collection's size is the upper bound, so the array never has to grow while documents
  // are moved in.
  mine.reserve(documents.size());
  for (json::value& document : documents) {
    if (belongs_to_org(document, org_id)) mine.push_back(std::move(document));
  }
  return mine;
}

Result<json::object> insert_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         json::object document) {
  return insert_org_document(app, collection, org_id, std::move(document), {}, nullptr);
}

Result<json::object> insert_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         json::object document, std::span<const std::string_view> fields,
                                         const InsertCheck& check) {
  // Any `_id` or `orgId` the caller supplied is overwritten, while a `createdAt` it brought is
  // kept, even a null one.
  document["_id"] = new_random_id();
  document["orgId"] = org_id;
  drop_foreign_company_id(document, org_id);
  if (!document.contains("createdAt")) document["createdAt"] = now_iso_string();

  const auto db_dir = app.db_dir();
  OAK_TRY(modify_collection(
      db_dir, collection, fields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        // The check sees the very read this insert edits, so its verdict and the edits rest on the
        // same documents. Its failure leaves the callback before any edit is recorded.
        if (check) OAK_TRY(check(read, document));
        // Recorded before the append, so the new document ends behind the organisation's earlier
        // ones.
        move_org_documents_last(read, edits, org_id);
        // Passed without a move, because after_write and the return value still need the document.
        edits.append(document);
        return WriteBack::yes;
      },
      {.after_write = [&] { enqueue_upsert_change(db_dir, org_id, collection, document); }}));
  return document;
}

Status replace_org_documents(std::string_view collection, const std::filesystem::path& db_dir, std::string_view org_id,
                             const json::array& replacement) {
  return modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
    // The documents that stay keep their order, and the replacements follow them exactly as given,
    // with no id or organisation set on them. An empty replacement therefore clears the
    // organisation's documents.
    auto kept = std::remove_if(documents.begin(), documents.end(),
                               [&](const json::value& document) { return belongs_to_org(document, org_id); });
    documents.erase(kept, documents.end());
    for (const auto& document : replacement) documents.emplace_back(document);
    return WriteBack::yes;
  });
}

// An update or delete changes one document on the read without a tree: the
// others are written as the bytes they were read as.
constexpr std::string_view kIdField[] = {"_id"};

Result<json::object> update_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         std::string_view id, const json::object& changes) {
  const auto db_dir = app.db_dir();
  json::object updated;
  OAK_TRY(modify_collection(
      db_dir, collection, kIdField,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        const std::vector<std::size_t> positions = org_document_positions(read, org_id, id);
        // Failing inside the callback ends the update before an edit is recorded, and OAK_TRY
        // passes the failure on, so the still empty `updated` is never returned.
        if (positions.empty()) return fail("Document not found");
        json::value document = read.document(positions.front());
        // Only the first match is updated, and the changes replace whole top-level members: a
        // nested object in `changes` takes the place of the stored one and is not merged with it.
        for (const auto& member : changes) document.get_object()[member.key()] = member.value();
        drop_foreign_company_id(document.get_object(), org_id);
        // Copied before the next line moves the document away; after_write and the caller work on
        // this copy.
        updated = document.get_object();
        edits.replace(positions.front(), std::move(document));
        return WriteBack::yes;
      },
      {.after_write = [&] {
        // Comes before the enqueue, so the queued document and the returned one both carry
        // whatever this call sets in `updated`.
        take_raised_version(db_dir, collection, updated);
        if (auto owner = plain_org_id(updated)) enqueue_upsert_change(db_dir, *owner, collection, updated);
      }}));
  return updated;
}

Result<bool> delete_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                 std::string_view id) {
  const auto db_dir = app.db_dir();
  std::optional<json::object> removed;
  OAK_TRY(modify_collection(
      db_dir, collection, kIdField,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        const std::vector<std::size_t> positions = org_document_positions(read, org_id, id);
        if (positions.empty()) return WriteBack::no;
        removed = read.document(positions.front()).get_object();
        // Every document of the organisation with this id goes, so no duplicate stays behind. The
        // first one supplies the owner, and a single delete is queued for them all.
        for (std::size_t position : positions) edits.remove(position);
        return WriteBack::yes;
      },
      {.after_write = [&] {
        // Nothing matched, so there is no owner to queue a delete under, and the function returns
        // false.
        if (!removed) return;
        if (auto owner = plain_org_id(*removed)) enqueue_delete_change(db_dir, *owner, collection, id);
      }}));
  return removed.has_value();
}

Result<std::size_t> delete_org_documents_naming(const AppState& app, std::string_view collection,
                                                std::string_view org_id, std::string_view key, std::string_view id) {
  const auto db_dir = app.db_dir();
  // `key` is indexed next to `_id`, so both can be read from the index without parsing the
  // documents.
  const std::string_view fields[] = {"_id", key};
  std::vector<std::string> removed;
  OAK_TRY(modify_collection(
      db_dir, collection, fields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        for (std::size_t position : org_positions(read, org_id)) {
          const IndexedMembers document(read.index(), read.text(), position);
          // A document without a value under `key` compares unequal to every `id`, an empty one
          // included, and is kept.
          if (document.id(key) != id) continue;
          removed.push_back(document.id("_id").value_or(""));
          edits.remove(position);
        }
        return removed.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        // One delete is queued for each removed document, under the caller's `org_id`, so the
        // documents' own `orgId` is not consulted as it is in delete_org_document.
        for (const std::string& gone : removed) enqueue_delete_change(db_dir, org_id, collection, gone);
      }}));
  return removed.size();
}

Result<json::object> get_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                      std::string_view id) {
  OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(app.db_dir(), collection));
  const json::value* found = find_org_document(documents, org_id, id);
  if (found == nullptr) return fail("Document not found");
  // Returns a copy, since the loaded array ends with this call.
  return found->get_object();
}

}  // namespace oak
