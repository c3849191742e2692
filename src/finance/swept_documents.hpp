// An organisation's documents of a collection as a mirror sweep left them,
// handed on so a caller adding them up or listing them reads the collection
// no more: the documents of the sweep's read on its index (with the members
// the caller asked the sweep to index), those the sweep replaced, as values,
// in their places, and those it added, as values, last; the order the file
// now holds them in. Thread-safe to read once made.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <utility>

#include "json/json.hpp"
#include "json/json_text_array.hpp"
#include "json/member_readers.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

struct SweptDocuments {
  OrgDocumentTexts read;
  std::map<std::size_t, json::value> replaced;  // by position in the read
  json::array added;

  std::size_t size() const { return read.positions.size() + added.size(); }
  // The documents as values, in order (for an answer that lists them).
  json::array values() const;
  // The documents as text, ordered by `keys` (lists/orderings.hpp; their
  // fields indexed in the read): those read as stored, the others as the
  // store writes them.
  JsonTextArray texts_in_order(std::span<const SortKey> keys) const;
};

// Calls `use` with a member reader of each document, in order: an
// IndexedMembers for a document as read, a ValueMembers for one the sweep
// replaced or added.
template <class Use>
void for_each_document(const SweptDocuments& documents, Use&& use) {
  const CollectionText& read = *documents.read.read;
  for (std::size_t position : documents.read.positions) {
    if (auto replaced = documents.replaced.find(position); replaced != documents.replaced.end()) {
      use(ValueMembers(replaced->second));
    } else {
      use(IndexedMembers(read.index(), read.text(), position));
    }
  }
  for (const json::value& document : documents.added) use(ValueMembers(document));
}

}  // namespace oak
