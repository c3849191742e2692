// The transport module's collections, the active-rider rule and the route
// look-up the allocation rules share. Pure; thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"
#include "store/collection_names.hpp"

namespace oak {


// Active unless its `status` is a text other than "active": an allocation
// without a status still holds its seat.
bool is_active_rider(const json::value& allocation);

// The first route whose `_id` (text or {"$oid": text}) is `id`.
const json::object* find_route_by_id(const json::array& routes, std::string_view id);

}  // namespace oak
