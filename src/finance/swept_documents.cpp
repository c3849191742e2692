#include "finance/swept_documents.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/collection_text.hpp"
#include "json/array_index.hpp"
#include "json/json_writer.hpp"

namespace oak {

json::array SweptDocuments::values() const {
  json::array documents = read.read->documents(read.positions);
  for (const auto& [position, document] : replaced) {
    const auto place = std::lower_bound(read.positions.begin(), read.positions.end(), position);
    documents[static_cast<std::size_t>(place - read.positions.begin())] = document;
  }
  for (const json::value& document : added) documents.push_back(document);
  return documents;
}

JsonTextArray SweptDocuments::texts_in_order(std::span<const SortKey> keys) const {
  // The replaced and added documents written into one text of their own and
  // indexed with the keys' fields, so every entry sorts on an index.
  struct Kept {
    std::shared_ptr<const CollectionText> read;
    std::string own;
  };
  auto kept = std::make_shared<Kept>();
  kept->read = read.read;
  std::vector<std::string_view> fields;
  for (const SortKey& key : keys) fields.push_back(key.field);
  std::string& own = kept->own;
  own += '[';
  auto write_own = [&](const json::value& document) {
    if (own.size() > 1) own += ',';
    write_json(own, document, JsonLayout::compact);
  };
  for (const auto& [position, document] : replaced) write_own(document);
  for (const json::value& document : added) write_own(document);
  own += ']';
  const std::size_t own_size = own.size();
  own.append(kArrayIndexPadding, ' ');
  const std::string_view own_text(own.data(), own_size);
  const std::optional<ArrayIndex> own_index = index_json_array(own_text, fields);

  // Entry i: the read's documents in order (a replaced one by its place in
  // the own text), then the added ones.
  struct Entry {
    bool own;
    std::size_t at;  // a position in the read, or an element of the own text
  };
  std::vector<Entry> entries;
  entries.reserve(size());
  std::size_t own_element = 0;
  for (std::size_t position : read.positions) {
    entries.push_back(replaced.contains(position) ? Entry{true, own_element++} : Entry{false, position});
  }
  for (std::size_t i = 0; i < added.size(); ++i) entries.push_back({true, own_element++});
  const CollectionText& text = *read.read;
  const std::vector<std::size_t> order =
      sorted_indexed_order(entries.size(), keys, [&](std::size_t i, const SortKey& key) -> IndexedMember {
        const Entry& entry = entries[i];
        if (!entry.own) return text.member(entry.at, key.field);
        const std::optional<std::size_t> slot = own_index->slot_of(key.field);
        return slot ? own_index->member(own_text, entry.at, *slot) : IndexedMember{};
      });
  JsonTextArray answer{kept, {}};
  answer.elements.reserve(order.size());
  for (std::size_t i : order) {
    const Entry& entry = entries[i];
    if (!entry.own) {
      answer.elements.push_back(text.document_text(entry.at));
    } else {
      const ArrayIndex::Span& span = own_index->elements[entry.at];
      answer.elements.push_back(own_text.substr(span.begin, span.size));
    }
  }
  return answer;
}

}  // namespace oak
