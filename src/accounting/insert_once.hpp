// Inserts into an organisation's share of a collection unless a document
// already there answers for it, in one hold of the collection
// (modify_collection), so two callers racing for the same insert never both
// write. Decided on the read without a tree, and written from the old text:
// the documents already stored are never parsed into values. Each stored
// document is queued for synchronisation on its own.
// Thread-safe and safe against a second process.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "store/collection_text.hpp"
#include "json/json.hpp"

namespace oak {

struct InsertOnceOutcome {
  // The organisation's document that `already_there` chose; nothing written then.
  std::optional<json::object> existing;
  // The documents written, as stored (with `_id`, `orgId` and `createdAt`).
  std::vector<json::object> stored;
};

// Whether the organisation's document at `position` of `read` makes the
// insert unnecessary, read from the fields the insert names.
using ExistingTest = std::function<bool(const CollectionText& read, std::size_t position)>;

// Walks the organisation's documents in stored order, `fields` indexed; the
// first that passes `already_there` is the outcome's `existing`. When none
// does, stamps each of `fresh` as insert_org_document does (but with the
// natural id of a record that is one thing of the school, natural_splits.hpp)
// and appends them
// after the organisation's documents. Fails with the store's text (a
// collection that cannot be read is never written).
Result<InsertOnceOutcome> insert_org_documents_once(const AppState& app, std::string_view collection,
                                                    std::string_view org_id, std::span<const std::string_view> fields,
                                                    const ExistingTest& already_there, std::vector<json::object> fresh);

}  // namespace oak
