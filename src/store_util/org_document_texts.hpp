// An organisation's documents of a collection kept as the read's text: the
// list commands filter and order them by their indexed fields and answer
// with the documents' bytes as stored, building no value of them.
// Thread-safe to read once made; each call makes its own.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "db/collection_text.hpp"
#include "json/json_text_array.hpp"

namespace oak {

struct OrgDocumentTexts {
  std::shared_ptr<const CollectionText> read;
  // The organisation's documents (belongs_to_org), in stored order.
  std::vector<std::size_t> positions;

  // The indexed fields of the document at `position` of the read.
  const json::value& fields(std::size_t position) const { return read->fields(position); }
  // The listed documents' text, in the order of `positions`.
  JsonTextArray texts() const;
};

// The organisation's documents of `collection`, with `fields` indexed besides
// the organisation's own. Fails with the store's text.
Result<OrgDocumentTexts> list_org_document_texts(const AppState& app, std::string_view collection,
                                                 std::string_view org_id,
                                                 std::span<const std::string_view> fields = {});

}  // namespace oak
