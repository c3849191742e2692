/*
 * Passes each written document, or the id of a removed one, to the change queue kept under the
 * app's database directory, wrapping an upserted object as a JSON value first.
 */
#include "org_documents/school_changes.hpp"

#include "sync/queue/sync_queue.hpp"

namespace oak {

void queue_upsert(const AppState& app, std::string_view org_id, std::string_view collection,
                  const json::object& document) {
  enqueue_upsert_change(app.db_dir(), org_id, collection, json::value(document));
}

void queue_delete(const AppState& app, std::string_view org_id, std::string_view collection, std::string_view id) {
  enqueue_delete_change(app.db_dir(), org_id, collection, id);
}

}  // namespace oak
