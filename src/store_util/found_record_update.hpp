// The update of the school's records kept against students (incidents,
// health and gate records): the patch must be an object and the record must
// exist in the caller's organisation before anything in the patch is judged,
// so a wrong id is always "<record> not found". Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "store_util/record_life.hpp"

namespace oak {

// Fails with "Invalid patch", the kind's not-found text, its prepare hook's
// text or the store's text; otherwise update_record's answer.
Result<json::value> update_found_record(const AppState& app, const Caller& caller, const RecordKind& kind,
                                        std::string_view id, const json::value& patch);

}  // namespace oak
