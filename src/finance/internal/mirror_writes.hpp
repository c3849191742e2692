// What the payment and payroll-expense mirrors share when they add their
// copies inside the target collection's read-modify-write, decided on the
// read without a tree, and hand on what it left. Pure; thread-safe.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/collection_store.hpp"
#include "finance/swept_documents.hpp"
#include "json/json.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

// The fields a sweep indexes: its own, then those of `more` not among them.
std::vector<std::string_view> sweep_fields(std::span<const std::string_view> own,
                                           std::span<const std::string_view> more);

// The `sourceRef` texts of the organisation's documents (whose read indexes
// `sourceRef`).
std::unordered_set<std::string> org_source_refs(const OrgDocumentTexts& documents);

// Each of `mirrors` whose `sourceRef` is not among `refs` yet (which it then
// joins), with the `_id` every device gives the source's mirror in
// `collection`, the `orgId` and (when it has none) `createdAt`, as an
// inserted document gets them: the documents to append, in order.
std::vector<json::object> new_mirrors(std::unordered_set<std::string>& refs, std::string_view collection,
                                      std::string_view org_id, std::vector<json::object> mirrors);

// The mirrors a sweep still has to add, given the references present.
using MissingMirrors = std::function<std::vector<json::object>(const std::unordered_set<std::string>& present)>;

// Appends the missing mirrors (and makes the `replacements`, which may be
// none) in one text change of `collection` (the one indexed with `fields`,
// which name `sourceRef`), queueing each changed document for the change
// queue; with `left`, hands on the organisation's documents as the change
// left them. `replacements` gets the organisation's documents of the read
// and gives the replaced ones by position. Fails with the store's text.
using MirrorReplacements = std::function<std::map<std::size_t, json::value>(const OrgDocumentTexts& documents)>;
Status write_mirrors(const AppState& app, std::string_view collection, std::string_view org_id,
                     std::span<const std::string_view> fields, const MissingMirrors& missing,
                     const MirrorReplacements& replacements, SweptDocuments* left);

}  // namespace oak
