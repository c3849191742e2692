/*
 * Reads an organisation's documents for lookup by id and puts document arrays into name or level
 * order. find_org_document loads the organisation's whole list on each call and searches it, while
 * index_by_id serves repeated lookups over an array already in memory. The sorts share
 * stable_sort_by and take their names through text_or_empty, so a document without a name sorts
 * with an empty text instead of failing.
 */
#include "school/service/org_lookup.hpp"

#include <algorithm>
#include <vector>

#include "store_util/ids.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

template <class Key>
void stable_sort_by(json::array& documents, Key key) {
  std::vector<json::value> values(std::make_move_iterator(documents.begin()), std::make_move_iterator(documents.end()));
  std::stable_sort(values.begin(), values.end(),
                   [&](const json::value& a, const json::value& b) { return key(a) < key(b); });
  // The array still holds the moved-from values here, so it must be emptied before the sorted ones
  // go back in.
  documents.clear();
  for (auto& value : values) documents.emplace_back(std::move(value));
}

}  // namespace

std::optional<json::object> find_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                              std::string_view id) {
  auto documents = list_org_documents(app, collection, org_id);
  if (!documents) return std::nullopt;
  for (auto& document : *documents) {
    if (document_id(document) == id && document.is_object()) return std::move(document.get_object());
  }
  return std::nullopt;
}

std::unordered_map<std::string, const json::object*> index_by_id(const json::array& documents) {
  std::unordered_map<std::string, const json::object*> index;
  index.reserve(documents.size());
  for (const auto& document : documents) {
    // The pointers lead into documents, so the map is valid only while that array lives and is not
    // changed.
    if (auto id = document_id(document)) index.insert_or_assign(std::move(*id), &document.get_object());
  }
  return index;
}

std::string_view text_or_empty(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  if (object == nullptr) return {};
  const json::value* value = object->if_contains(key);
  if (value == nullptr || !value->is_string()) return {};
  return value->get_string();
}

void sort_by_last_first_name_asc(json::array& documents) {
  stable_sort_by(documents, [](const json::value& d) {
    return std::pair(text_or_empty(d, "lastName"), text_or_empty(d, "firstName"));
  });
}

void sort_by_level_then_name_asc(json::array& documents) {
  stable_sort_by(documents, [](const json::value& d) {
    const json::object* object = d.if_object();
    const json::value* level = object != nullptr ? object->if_contains("educationLevel") : nullptr;
    // A missing level sorts as "primary". Levels compare as plain text, so "primary" comes before
    // "secondary".
    std::string_view level_text =
        level != nullptr && level->is_string() ? std::string_view(level->get_string()) : "primary";
    return std::pair(level_text, text_or_empty(d, "name"));
  });
}

}  // namespace oak
