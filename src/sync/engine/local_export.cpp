#include "sync/engine/local_export.hpp"

#include <set>
#include <unordered_map>
#include <vector>

#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "store/collection_store.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/id_holders.hpp"
#include "sync/engine/sync_log.hpp"
#include "sync/queue/sync_queue.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {


bool exported_collection(std::string_view name) { return name == kDatabaseSettings || is_synced_collection(name); }

// Where each key stands among the school's documents: the positions of the
// documents whose `_id` or `id` has that value, compared as an id (a text and
// {"$oid": text} are one id; other values by their compact JSON text, so 1
// and 1.0 differ); the first of them is the one the import replaces.
class KeyIndex {
 public:
  void add(const json::value& document, std::size_t position) {
    for (const std::string& key : keys_of(document)) positions_[key].insert(position);
  }
  void remove(const json::value& document, std::size_t position) {
    for (const std::string& key : keys_of(document)) {
      auto found = positions_.find(key);
      if (found != positions_.end()) found->second.erase(position);
    }
  }
  std::optional<std::size_t> first(const json::value& key) const {
    auto found = positions_.find(id_compare_key(key));
    if (found == positions_.end() || found->second.empty()) return std::nullopt;
    return *found->second.begin();
  }

 private:
  static std::vector<std::string> keys_of(const json::value& document) {
    std::vector<std::string> keys;
    if (!document.is_object()) return keys;
    if (const json::value* id = document.get_object().if_contains("_id")) keys.push_back(id_compare_key(*id));
    if (const json::value* id = document.get_object().if_contains("id")) keys.push_back(id_compare_key(*id));
    return keys;
  }
  std::unordered_map<std::string, std::set<std::size_t>> positions_;
};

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
      if (names_school(collection, document, org_id)) mine.push_back(std::move(document));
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
    std::vector<json::value> incoming;
    for (const json::value& element : member.value().get_array()) {
      if (!import_key(element) || !names_school(collection, element, org_id)) continue;
      json::value copy(element, json::storage_ptr());
      drop_foreign_company_id(copy.get_object(), org_id);
      incoming.push_back(std::move(copy));
    }
    if (incoming.empty()) continue;
    std::uint64_t written = 0;
    std::vector<std::string> revived;  // the ids the import wrote: those records come back for good
    std::vector<std::pair<json::value, std::string_view>> refused;  // keys held by others, and why
    // The collection and the revivals it records commit together: an
    // imported record is never removed again by a deletion record.
    OAK_TRY(change_together(db_dir, [&]() -> Status {
      OAK_TRY(modify_collection(db_dir, collection, [&](json::array& documents) -> Result<WriteBack> {
        written = 0;
        revived.clear();
        refused.clear();
        KeyIndex index;
        const IdHolders holders(collection, documents);  // and the ids others hold
        for (std::size_t i = 0; i < documents.size(); ++i) {
          if (names_school(collection, documents[i], org_id)) index.add(documents[i], i);
        }
        for (const json::value& element : incoming) {
          const json::value key = *import_key(element);
          if (auto found = index.first(key)) {
            index.remove(documents[*found], *found);
            documents[*found] = element;
            index.add(element, *found);
          } else if (auto held = holders.refusal(org_id, key)) {
            refused.emplace_back(key, *held);
            continue;
          } else {
            index.add(element, documents.size());
            documents.push_back(element);
          }
          if (auto id = id_member(element, "_id")) revived.push_back(*std::move(id));
          ++written;
        }
        return written > 0 ? WriteBack::yes : WriteBack::no;
      }));
      return record_revivals(db_dir, org_id, collection, revived);
    }));
    for (const auto& [key, reason] : refused) log_skipped_document(db_dir, org_id, "import", collection, key, reason);
    imported += written;
  }
  return json::object{{"imported", imported}};
}

}  // namespace oak
