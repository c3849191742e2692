// The per-organisation document operations most record modules use. Each
// reads the whole collection and, when it changes something, writes it back
// through modify_collection, then hands the change to the change queue.
// Update, delete and get look documents up by `_id` alone: the caller tests
// belongs_to_org itself before changing anything.
//
// To be implemented by the store area; the declarations are the contract the
// other areas build on.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "lib/app_state.hpp"

namespace oak {

// The organisation's documents of `collection`, in stored order.
Result<json::array> list_org_documents(const AppState& app, std::string_view collection, std::string_view org_id);

// Stores `document` with a new `_id`, `orgId` = org_id and `createdAt` when it
// has none; gives the document as stored.
Result<json::object> insert_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                         json::object document);

// Merges `changes` into the first document with `id`; gives the result.
// Fails with "Document not found".
Result<json::object> update_org_document(const AppState& app, std::string_view collection, std::string_view id,
                                         const json::object& changes);

// Removes every document with `id`; false when none had it (nothing written).
Result<bool> delete_org_document(const AppState& app, std::string_view collection, std::string_view id);

// A copy of the first document with `id`. Fails with "Document not found".
Result<json::object> get_org_document(const AppState& app, std::string_view collection, std::string_view id);

}  // namespace oak
