// The per-organisation document operations most record modules use. Each
// reads the whole collection and, when it changes something, writes it back
// through modify_collection (so no other thread's or process's write between
// the read and the write is lost) and, still holding the collection, hands
// the change to the change queue.
// Update, delete and get look documents up by `_id` alone: the caller tests
// belongs_to_org itself before changing anything.
//
// Thread-safe. Failures are the store's texts, passed on unchanged; a
// collection that cannot be read is never written.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

class CollectionText;

// The organisation's documents of `collection`, in stored order.
Result<json::array> list_org_documents(const AppState& app, std::string_view collection, std::string_view org_id);

// Stores `document` with a new `_id`, `orgId` = org_id (a `companyId` of
// another organisation dropped) and `createdAt` when it has none (given members keep their places, added ones go last in that
// order); gives the document as stored. The file then holds the other
// organisations' documents, this organisation's, and the new one last.
Result<json::object> insert_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         json::object document);
// The same, once `check` passed on the collection as held (the `fields` it
// reads indexed, besides the organisation's) and on the document as it will
// be stored: a uniqueness guard no other write can race. Fails with the
// check's text, writing nothing.
using InsertCheck = std::function<Status(const CollectionText& read, json::object& document)>;
Result<json::object> insert_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         json::object document, std::span<const std::string_view> fields,
                                         const InsertCheck& check);

// Merges `changes` into the first document of `org_id` with `id` (every
// member, `_id` and `orgId` included, a `companyId` of another organisation
// dropped; nothing stamped); gives the result. Fails with "Document not found".
Result<json::object> update_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         std::string_view id, const json::object& changes);

// Removes every document of `org_id` with `id` (another school's document
// that holds the same id stays); false when none had it (nothing written).
Result<bool> delete_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                 std::string_view id);

// Removes every document of `org_id` whose `key` names `id` (text or "$oid"
// form), in one change; gives how many went.
Result<std::size_t> delete_org_documents_naming(const AppState& app, std::string_view collection,
                                                std::string_view org_id, std::string_view key, std::string_view id);

// A copy of the first document of `org_id` with `id`. Fails with "Document not found".
Result<json::object> get_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                      std::string_view id);

// Replaces the organisation's share of `collection` with `documents` (other
// organisations' documents stay first, in their order). Not queued.
Status replace_org_documents(std::string_view collection, const std::filesystem::path& db_dir, std::string_view org_id,
                             const json::array& documents);

}  // namespace oak
