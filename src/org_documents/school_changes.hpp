// Hands the school area's written documents to the synchronisation queue,
// from modify_collection's after_write (the collection still held, so the
// queue follows the order of the writes). A failure to queue never fails the
// write that caused it.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

void queue_upsert(const AppState& app, std::string_view org_id, std::string_view collection,
                  const json::object& document);
void queue_delete(const AppState& app, std::string_view org_id, std::string_view collection, std::string_view id);

}  // namespace oak
