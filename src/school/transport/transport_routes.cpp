/*
 * Keeps the transport routes and lends them to the allocation code. Routes are listed and written
 * through the shared record life, with `prepare_route` shaping the input and a guard refusing to
 * delete a route that still has active riders. `with_routes_held` is the other half of that guard:
 * allocations are seated inside it, so a delete cannot slip in between finding the route and
 * writing the rider.
 */
#include "school/transport/transport_routes.hpp"

#include <array>

#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "record_life/record_fields.hpp"
#include "school/transport/transport_collections.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "record_life/stored_counts.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 1> kRouteProtected = {"recordedBy"};
constexpr std::array<std::string_view, 1> kRouteMoneyKeys = {"fee"};

// The capacity and fee checks run for a create and an update alike; the rest is for a create only,
// which rebuilds the document from the listed keys, so an unlisted member of the payload is not
// copied.
Status prepare_route(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  OAK_TRY(check_count_members(document, {"capacity"}));
  OAK_TRY(take_money_members(document, kRouteMoneyKeys));
  if (change != RecordChange::created) return {};
  // The payload is moved out first because `document` is then built afresh from it.
  const json::object payload = std::move(document);
  const std::optional<std::string> name = trimmed_text(payload, "name");
  if (!name) return fail("name is required");
  document = record_ids_of(payload);
  document["name"] = *name;
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, payload, {"driverName", "vehicleNumber", "capacity", "fee", "stops", "departureTime", "notes"});
  return {};
}

// The delete's guard. Allocations are written only while the routes are held
// (see with_routes_held), so the allocations read inside the hold go with the
// held routes.
Status check_no_active_riders(const AppState& app, std::string_view org_id, std::string_view route_id) {
  OAK_ASSIGN_OR_RETURN(json::array allocations, list_org_documents(app, kSchoolTransportAllocations, org_id));
  for (const json::value& allocation : allocations) {
    // Inactive allocations do not block the delete, but one without a status does, since it counts
    // as active.
    if (text_field_equals(allocation, "routeId", route_id) && is_active_rider(allocation)) {
      return fail("Cannot delete a route with active student allocations");
    }
  }
  return {};
}

// Fits the guard to the record life's delete hook; the route's id comes from the hold, so the
// record itself is not needed.
Status check_no_active_riders_held(const HeldRecords& held, const json::value&) {
  return check_no_active_riders(held.app, held.caller.company_id, held.id);
}

}  // namespace

const RecordKind kRouteKind{
    .collection = kSchoolTransportRoutes,
    .word = "route",
    .patch_message = kInvalidPatchText,
    .protected_keys = kRouteProtected,
    .prepare = &prepare_route,
    .check_delete = &check_no_active_riders_held,
};

Result<json::array> list_routes(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array routes, list_records(app, caller, kRouteKind));
  sort_by_name_asc(routes);
  return routes;
}

Status delete_route(const AppState& app, const Caller& caller, std::string_view route_id) {
  // Tested first, also for a route that is not found; again inside the hold.
  OAK_TRY(check_no_active_riders(app, caller.company_id, route_id));
  return delete_record(app, caller, kRouteKind, route_id);
}

Status with_routes_held(const AppState& app, std::string_view org_id, const std::function<Status(json::array&)>& body) {
  return modify_collection(app.db_dir(), kSchoolTransportRoutes, [&](json::array& routes) -> Result<WriteBack> {
    // The body gets copies of this organisation's routes, so what it changes in them is lost.
    json::array own;
    for (const json::value& route : routes) {
      if (belongs_to_org(route, org_id)) own.push_back(route);
    }
    OAK_TRY(body(own));
    // The routes are held only to keep them still, so they are not written back; a failure of the
    // body is returned before this line.
    return WriteBack::no;
  });
}

}  // namespace oak
