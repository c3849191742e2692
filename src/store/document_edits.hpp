// The few documents one change of a collection replaces, removes or adds,
// decided on a read without a tree (store/collection_text.hpp), and the
// collection's new text made from that read and those edits: every document
// left as it was is copied as the bytes it was read as, only the changed and
// added ones are serialised. So a change of one document in a large
// collection never parses the others into values.
//
// Not thread-safe; an EditedCollection is staged by one hold of one thread.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "json/json.hpp"
#include "json/json_writer.hpp"

namespace oak {

class CollectionText;
class RaisedVersions;

// Positions are those of the read the edits were decided on; the last edit
// of a position counts. Added documents go last, in the order given.
class DocumentEdits {
 public:
  void replace(std::size_t position, json::value document) { changed_[position] = std::move(document); }
  void remove(std::size_t position) { changed_[position] = std::nullopt; }
  void append(json::value document) { appended_.emplace_back(std::move(document)); }
  // The same for a document given as its compact JSON text (one value, as
  // write_json writes it), which is written as it is: a change that writes
  // many new documents so never builds them as values.
  void append_text(std::string document) { appended_.emplace_back(std::move(document)); }

  // Applies the edits to `documents`, the read's documents as values.
  void apply_to(json::array& documents) const;

 private:
  friend struct EditedCollection;
  friend void raise_changed_versions(const CollectionText& read, DocumentEdits& edits, RaisedVersions& raised);
  std::map<std::size_t, std::optional<json::value>> changed_;  // none: removed
  std::vector<std::variant<json::value, std::string>> appended_;  // a value or its text
};

// A read and the edits made on it: a change staged as text.
struct EditedCollection {
  std::shared_ptr<const CollectionText> read;
  DocumentEdits edits;

  // Appends the collection's compact array text to `piece` as
  // write_compact_array_in_pieces does (for write_local_collection_text).
  // Fails with the writer's too-deep text or the sink's failure.
  Status write_text(std::size_t piece_size, std::string& piece, const JsonPieceSink& full_piece) const;
  // The documents as values, as a load of the written file would give them.
  json::array documents() const;
};

}  // namespace oak
