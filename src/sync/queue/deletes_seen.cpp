/*
 * Keeps one document per school whose `deletes` member maps a record's key to the identity of its
 * delete. note_deletes_seen replaces a school's whole map and deletes_seen reads it back; both
 * sides must form keys with delete_seen_key, or lookups miss.
 */
#include "sync/queue/deletes_seen.hpp"

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/collection_store.hpp"

namespace oak {
namespace {

json::object seen_members(const DeletesSeen& seen) {
  json::object members;
  for (const auto& [key, identity] : seen) members[key] = identity;
  return members;
}

}  // namespace

std::string delete_seen_key(std::string_view collection, std::string_view document_id) {
  return std::string(collection) + "/" + std::string(document_id);
}

Status note_deletes_seen(const std::filesystem::path& db_dir, std::string_view org_id, const DeletesSeen& seen) {
  ModifyOptions options;
  options.unreadable = UnreadableFile::changes_nothing;
  return modify_collection(db_dir, kSyncDeletesSeen, [&](json::array& documents) -> Result<WriteBack> {
    json::object document{{"_id", org_id}, {"orgId", org_id}, {"deletes", seen_members(seen)}};
    for (json::value& stored : documents) {
      if (!belongs_to_org(stored, org_id)) continue;
      // Objects compare equal whatever the order of their members, so the unordered map's changing
      // order causes no needless write.
      if (stored == json::value(document)) return WriteBack::no;
      stored = std::move(document);
      return WriteBack::yes;
    }
    // With no document yet, an empty set creates none; where one exists, an empty set has already
    // replaced its deletes above.
    if (seen.empty()) return WriteBack::no;
    documents.push_back(std::move(document));
    return WriteBack::yes;
  }, options);
}

DeletesSeen deletes_seen(const std::filesystem::path& db_dir, std::string_view org_id) {
  DeletesSeen seen;
  Result<json::array> documents = load_collection(db_dir, kSyncDeletesSeen);
  if (!documents) return seen;
  for (const json::value& document : *documents) {
    if (!belongs_to_org(document, org_id) || !document.is_object()) continue;
    const json::value* deletes = document.get_object().if_contains("deletes");
    if (deletes == nullptr || !deletes->is_object()) continue;
    for (const auto& [key, identity] : deletes->get_object()) {
      // Should two documents of the school hold the same key, the first one read is kept.
      if (identity.is_object()) seen.emplace(std::string(key), identity.get_object());
    }
  }
  return seen;
}

}  // namespace oak
