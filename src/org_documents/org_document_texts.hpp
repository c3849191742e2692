// An organisation's documents of a collection kept as the read's text: the
// list commands filter and order them by their indexed fields and answer
// with the documents' bytes as stored, building no value of them.
// Thread-safe to read once made; each call makes its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "store/collection_text.hpp"
#include "json/json_text_array.hpp"
#include "json/member_readers.hpp"
#include "lists/orderings.hpp"
#include "core/school_membership.hpp"

namespace oak {

class DocumentEdits;

struct OrgDocumentTexts {
  std::shared_ptr<const CollectionText> read;
  // The organisation's documents (belongs_to_org), in stored order.
  std::vector<std::size_t> positions;

  // The indexed member `name` of the document at `position` of the read.
  IndexedMember member(std::size_t position, std::string_view name) const { return read->member(position, name); }
  // Orders `positions` by `keys` on the indexed fields (sort_positions()).
  void sort(std::span<const SortKey> keys) { sort_positions(positions, keys, read->index(), read->text()); }
  // The listed documents' text, in the order of `positions`.
  JsonTextArray texts() const;
  // The listed documents for rules that read their members.
  IndexedDocuments documents() const { return {&read->index(), read->text(), positions}; }
};

// belongs_to_org() of the document at `position` of `read`, decided on its
// indexed fields without making it a value.
bool belongs_to_org(const CollectionText& read, std::size_t position, std::string_view org_id);

// The positions of `org_id`'s documents in `read`, in stored order.
std::vector<std::size_t> org_positions(const CollectionText& read, std::string_view org_id);

// Edits that move the organisation's documents behind the others, both in
// their order, as every insert leaves them. Mostly they are there already and
// nothing moves; else every one of them moves, made a value to be written
// again after the others.
void move_org_documents_last(const CollectionText& read, DocumentEdits& edits, std::string_view org_id);

// The positions of `org_id`'s documents with `id` in `read`, which indexes
// `_id`: the documents an update or delete by id acts on.
std::vector<std::size_t> org_document_positions(const CollectionText& read, std::string_view org_id,
                                                std::string_view id);

// The first document with `id` in `read` (which indexes `_id`) when it is
// `org_id`'s, as org_position_by_id() finds it among values.
std::optional<std::size_t> org_position_by_id(const CollectionText& read, std::string_view org_id,
                                              std::string_view id);

// The organisation's documents of `collection`, with `fields` indexed besides
// the organisation's own. Fails with the store's text.
Result<OrgDocumentTexts> list_org_document_texts(const AppState& app, std::string_view collection,
                                                 std::string_view org_id,
                                                 std::span<const std::string_view> fields = {});

// Calls `use` with the indexed members (`fields` besides the organisation's)
// of each of `org_id`'s documents of `collection`, in stored order, and lets
// the read go: for figures that count or add over a collection, which so
// make no value of any document. Fails with the store's text.
template <class Use>
Status for_each_org_document(const std::filesystem::path& db_dir, std::string_view collection,
                             std::string_view org_id, std::span<const std::string_view> fields, Use&& use) {
  OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> read,
                       read_collection_text(db_dir, collection, fields));
  for (std::size_t position = 0; position < read->size(); ++position) {
    if (belongs_to_org(*read, position, org_id)) use(IndexedMembers(read->index(), read->text(), position));
  }
  return {};
}
template <class Use>
Status for_each_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                             std::span<const std::string_view> fields, Use&& use) {
  return for_each_org_document(app.db_dir(), collection, org_id, fields, std::forward<Use>(use));
}

// The organisation's documents of `collection`, each as an object of only
// the indexed `fields` it has (besides its organisation's): for figures that
// look at a few fields of many documents, which so never parse the rest.
// The objects live in `storage` (see CollectionText::documents). Fails with
// the store's text.
Result<json::array> list_org_document_fields(const AppState& app, std::string_view collection,
                                             std::string_view org_id, std::span<const std::string_view> fields,
                                             json::storage_ptr storage);

}  // namespace oak
