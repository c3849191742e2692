/*
 * Looks the record up first because update_record runs the kind's prepare hook on the patch before
 * it searches the collection.
 */
#include "store_util/found_record_update.hpp"

namespace oak {

Result<json::value> update_found_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                        std::string_view id, const json::value& patch) {
  if (!patch.is_object()) return fail("Invalid patch");
  OAK_TRY(get_record(app, caller, kind, id));
  return update_record(app, caller, kind, id, patch);
}

}  // namespace oak
