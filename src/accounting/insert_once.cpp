#include "accounting/insert_once.hpp"

#include "core/clock.hpp"
#include "store/collection_store.hpp"
#include "store/document_edits.hpp"
#include "org_documents/org_document_texts.hpp"
#include "sync/engine/natural_splits.hpp"
#include "sync/queue/sync_queue.hpp"

namespace oak {

Result<InsertOnceOutcome> insert_org_documents_once(const AppState& app, std::string_view collection,
                                                    std::string_view org_id, std::span<const std::string_view> fields,
                                                    const ExistingTest& already_there, std::vector<json::object> fresh) {
  const auto db_dir = app.db_dir();
  InsertOnceOutcome outcome;
  OAK_TRY(modify_collection(
      db_dir, collection, fields,
      [&](const CollectionText& read, DocumentEdits& edits) -> Result<WriteBack> {
        for (std::size_t position : org_positions(read, org_id)) {
          if (!already_there(read, position)) continue;
          json::value existing = read.document(position);
          outcome.existing = existing.is_object() ? std::move(existing.get_object()) : json::object();
          return WriteBack::no;
        }
        // The organisation's documents behind the others, as every insert
        // leaves them: they are then one contiguous run to look through.
        move_org_documents_last(read, edits, org_id);
        for (json::object& document : fresh) {
          // A record that is one thing of the school takes the id every device gives it.
          document["_id"] = natural_or_new_id(collection, document, org_id);
          document["orgId"] = org_id;
          if (!document.contains("createdAt")) document["createdAt"] = now_iso_string();
          edits.append(document);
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
