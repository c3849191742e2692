#include "store/document_edits.hpp"

#include "store/collection_text.hpp"
#include "encryption/local_envelope.hpp"
#include "json/json_reader.hpp"

namespace oak {

void DocumentEdits::apply_to(json::array& documents) const {
  // From the back, so that a removal leaves the positions before it in place.
  for (auto edit = changed_.rbegin(); edit != changed_.rend(); ++edit) {
    if (edit->first >= documents.size()) continue;
    if (edit->second) {
      documents[edit->first] = *edit->second;
    } else {
      documents.erase(documents.begin() + static_cast<std::ptrdiff_t>(edit->first));
    }
  }
  for (const auto& document : appended_) {
    if (const auto* text = std::get_if<std::string>(&document)) {
      // The text is a change's own writing of one value, so it reads back.
      Result<json::value> parsed = parse_json(*text, {.storage = documents.storage()});
      documents.push_back(parsed ? std::move(*parsed) : json::value(nullptr));
    } else {
      documents.push_back(std::get<json::value>(document));
    }
  }
}

Status EditedCollection::write_text(std::size_t piece_size, std::string& piece,
                                    const JsonPieceSink& full_piece) const {
  piece.reserve(piece_size + piece_size / 4);
  bool first = true;
  auto separate = [&] {
    if (!first) piece += ',';
    first = false;
  };
  auto add_value = [&](const json::value& document) -> Status {
    separate();
    return append_compact_array_element(piece, document, kStoredNestingLimit);
  };
  piece += '[';
  auto edit = edits.changed_.begin();
  for (std::size_t position = 0; position < read->size(); ++position) {
    if (edit != edits.changed_.end() && edit->first == position) {
      if (edit->second) OAK_TRY(add_value(*edit->second));
      ++edit;
    } else {
      separate();
      piece.append(read->document_text(position));
    }
    if (piece.size() >= piece_size) OAK_TRY(full_piece(piece));
  }
  for (const auto& document : edits.appended_) {
    if (const auto* text = std::get_if<std::string>(&document)) {
      separate();
      piece.append(*text);
    } else {
      OAK_TRY(add_value(std::get<json::value>(document)));
    }
    if (piece.size() >= piece_size) OAK_TRY(full_piece(piece));
  }
  piece += ']';
  return {};
}

json::array EditedCollection::documents() const {
  // Document by document, so that it cannot fail: a new document nesting too
  // deep fails when the collection is written, as a change of values does.
  std::size_t text_size = 0;
  for (std::size_t position = 0; position < read->size(); ++position) text_size += read->document_text(position).size();
  json::array documents(new_read_arena(text_size));
  documents.reserve(read->size() + edits.appended_.size());
  for (std::size_t position = 0; position < read->size(); ++position) {
    documents.push_back(read->document(position, documents.storage()));
  }
  edits.apply_to(documents);
  return documents;
}

}  // namespace oak
