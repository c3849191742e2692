#include "sync/engine/local_export.hpp"

#include <vector>

#include "db/collection_store.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/queue/sync_queue.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {


bool exported_collection(std::string_view name) { return name == kDatabaseSettings || is_synced_collection(name); }

// The first of the school's documents whose `_id`, or else `id`, equals `key`
// as a JSON value; other schools' documents are never matched.
json::array::iterator find_by_import_key(json::array& documents, const json::value& key, std::string_view collection,
                                         std::string_view org_id) {
  for (auto it = documents.begin(); it != documents.end(); ++it) {
    if (!school_owns(collection, *it, org_id)) continue;
    const json::object& object = it->get_object();
    if (const json::value* id = object.if_contains("_id"); id && *id == key) return it;
    if (const json::value* id = object.if_contains("id"); id && *id == key) return it;
  }
  return documents.end();
}

}  // namespace

std::optional<json::value> import_key(const json::value& document) {
  if (!document.is_object()) return std::nullopt;
  const json::object& object = document.get_object();
  if (const json::value* id = object.if_contains("_id")) return *id;
  if (const json::value* id = object.if_contains("id")) return *id;
  return std::nullopt;
}

Result<json::object> export_local_database(const std::filesystem::path& db_dir, std::string_view org_id) {
  json::object exported;
  auto add = [&](std::string_view collection) -> Status {
    OAK_ASSIGN_OR_RETURN(json::array documents, load_collection(db_dir, collection));
    json::array mine;
    for (json::value& document : documents) {
      if (school_owns(collection, document, org_id)) mine.push_back(std::move(document));
    }
    exported[collection] = std::move(mine);
    return {};
  };
  for (std::string_view collection : synced_collections()) OAK_TRY(add(collection));
  OAK_TRY(add(kDatabaseSettings));
  return exported;
}

Result<json::object> import_local_database(const std::filesystem::path& db_dir, std::string_view org_id,
                                           const json::value& payload) {
  if (!payload.is_object()) return fail("Invalid import payload");
  // Every member is checked before anything is written.
  for (const auto& member : payload.get_object()) {
    if (!member.value().is_array()) return fail("Invalid array for " + std::string(member.key()));
  }
  std::uint64_t imported = 0;
  for (const auto& member : payload.get_object()) {
    const std::string_view collection = member.key();
    if (!exported_collection(collection)) continue;
    std::vector<const json::value*> incoming;
    for (const json::value& element : member.value().get_array()) {
      if (import_key(element) && school_owns(collection, element, org_id)) incoming.push_back(&element);
    }
    if (incoming.empty()) continue;
    std::uint64_t written = 0;
    OAK_TRY(modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
      written = 0;
      for (const json::value* element : incoming) {
        const json::value key = *import_key(*element);
        auto found = find_by_import_key(documents, key, collection, org_id);
        if (found != documents.end()) {
          *found = *element;
        } else {
          documents.push_back(*element);
        }
        ++written;
      }
      return WriteBack::yes;
    }));
    imported += written;
  }
  return json::object{{"imported", imported}};
}

}  // namespace oak
