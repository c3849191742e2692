/*
 * Finds documents by linear scan, with has_document_id as the one test of a match that the
 * searches and the removal share. The searches stop at the first match, so the earliest of several
 * equal ids wins, while the removal goes through the whole list.
 */
#include "core/documents_by_id.hpp"

#include <algorithm>

namespace oak {

bool has_document_id(const json::value& document, std::string_view id) {
  const json::object* object = document.if_object();
  if (object == nullptr) return false;
  const json::value* member = object->if_contains("_id");
  if (member == nullptr) return false;
  if (member->is_string()) return member->get_string() == id;
  if (const json::object* wrapped = member->if_object()) {
    const json::value* oid = wrapped->if_contains("$oid");
    // {"_id": {"$oid": "a1"}} matches "a1"; a number under "$oid" matches nothing.
    return oid != nullptr && oid->is_string() && oid->get_string() == id;
  }
  return false;
}

const json::value* find_by_id(const json::array& documents, std::string_view id) {
  for (const auto& document : documents) {
    if (has_document_id(document, id)) return &document;
  }
  return nullptr;
}

json::value* find_by_id(json::array& documents, std::string_view id) {
  for (auto& document : documents) {
    // The pointer refers into the caller's array, so erasing or adding elements can leave it
    // dangling.
    if (has_document_id(document, id)) return &document;
  }
  return nullptr;
}

std::optional<std::size_t> position_by_id(const json::array& documents, std::string_view id) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (has_document_id(documents[i], id)) return i;
  }
  return std::nullopt;
}

std::optional<json::value> find_document_with_id(json::array documents, std::string_view id) {
  for (auto& document : documents) {
    if (has_document_id(document, id)) return std::move(document);
  }
  return std::nullopt;
}

std::size_t remove_document_by_id(json::array& documents, std::string_view id) {
  const std::size_t before = documents.size();
  auto kept = std::remove_if(documents.begin(), documents.end(),
                             [&](const json::value& document) { return has_document_id(document, id); });
  // remove_if only shifts the kept documents to the front; erase drops the tail. Ids a, b, a with
  // `id` a go from 3 documents to 1, giving 2.
  documents.erase(kept, documents.end());
  return before - documents.size();
}

}  // namespace oak
