// The transport module's collections and the two look-ups the allocation
// rules share. Pure; thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "json/json.hpp"
#include "db/collection_names.hpp"

namespace oak {


// Active unless its `status` is a text other than "active": an allocation
// without a status still holds its seat.
bool is_active_rider(const json::value& allocation);

// One of `allocations` names the student (text equal byte for byte) and is active.
bool has_active_route_allocation(const json::array& allocations, std::string_view student_id);

// The first route whose `_id` (text or {"$oid": text}) is `id`.
const json::object* find_route_by_id(const json::array& routes, std::string_view id);

}  // namespace oak
