// Reads several of an organisation's collections, each once, in the order
// given. A missing collection file is empty; one that exists but cannot be
// read fails the whole read with the store's text, so a figure is never
// drawn from a collection that silently went missing. Thread-safe.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "org_documents/org_document_texts.hpp"

namespace oak {

Result<std::vector<json::array>> read_org_collections(const AppState& app, std::string_view org_id,
                                                      std::initializer_list<std::string_view> collections);

// A collection and the members its figures read.
struct FiguresRead {
  std::string_view collection;
  std::span<const std::string_view> fields;
};

// The same without a tree: each collection's read with `fields` indexed, for
// figures that read a few members of many documents.
Result<std::vector<OrgDocumentTexts>> read_org_collection_texts(const AppState& app, std::string_view org_id,
                                                                std::initializer_list<FiguresRead> collections);

}  // namespace oak
