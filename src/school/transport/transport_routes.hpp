// Transport routes: a bus route's name and, stored as given, its driver,
// vehicle, seat limit, fee, stops and departure time. Every function works
// on the caller's organisation. Thread-safe.
#pragma once

#include <functional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The routes by name.
Result<json::array> list_routes(const AppState& app, const Caller& caller);

// The record kind the command rows bind. Create: "Invalid route payload",
// "name is required". Update: "Invalid patch", "Route not found".
extern const RecordKind kRouteKind;

// "Cannot delete a route with active student allocations" (tested first, and
// again inside the hold of the routes), "Route not found"; allocations that
// cannot be read fail the delete.
Status delete_route(const AppState& app, const Caller& caller, std::string_view route_id);

// Runs `body` on the organisation's routes while the routes are held, until
// the command's commit when `body` changes anything: an allocation is written
// only so, and a route's delete, which holds them too, then never misses it.
Status with_routes_held(const AppState& app, std::string_view org_id, const std::function<Status(json::array&)>& body);

}  // namespace oak
