#include "accounting/insert_once.hpp"

#include <algorithm>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {

Result<InsertOnceOutcome> insert_org_documents_once(const AppState& app, std::string_view collection,
                                                    std::string_view org_id, const ExistingTest& already_there,
                                                    std::vector<json::object> fresh) {
  const auto db_dir = app.db_dir();
  InsertOnceOutcome outcome;
  OAK_TRY(modify_collection(
      db_dir, collection,
      [&](json::array& documents) -> Result<WriteBack> {
        // The organisation's documents behind the others, as every insert
        // leaves them: they are then one contiguous run to look through.
        auto mine_begin = std::stable_partition(documents.begin(), documents.end(), [&](const json::value& document) {
          return !belongs_to_org(document, org_id);
        });
        for (auto it = mine_begin; it != documents.end(); ++it) {
          if (!already_there(*it)) continue;
          outcome.existing = it->is_object() ? it->get_object() : json::object();
          return WriteBack::no;
        }
        for (json::object& document : fresh) {
          document["_id"] = new_random_id();
          document["orgId"] = org_id;
          if (!document.contains("createdAt")) document["createdAt"] = now_iso_string();
          documents.emplace_back(document);
          outcome.stored.push_back(std::move(document));
        }
        return outcome.stored.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::object& document : outcome.stored) enqueue_upsert_change(db_dir, org_id, collection, document);
      }}));
  return outcome;
}

}  // namespace oak
