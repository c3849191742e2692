#include "school/transport/transport_routes.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "store_util/record_fields.hpp"
#include "school/transport/transport_collections.hpp"
#include "store_util/org_documents.hpp"
#include "store_util/record_life.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 1> kRouteProtected = {"recordedBy"};

Status prepare_route(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  if (change != RecordChange::created) return {};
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

}  // namespace

const RecordKind kRouteKind{
    .collection = kSchoolTransportRoutes,
    .word = "route",
    .patch_message = "Invalid patch",
    .protected_keys = kRouteProtected,
    .prepare = &prepare_route,
};

Result<json::array> list_routes(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array routes, list_records(app, caller, kRouteKind));
  sort_by_name_asc(routes);
  return routes;
}

Status delete_route(const AppState& app, const Caller& caller, std::string_view route_id) {
  OAK_ASSIGN_OR_RETURN(json::array allocations, list_org_documents(app, kSchoolTransportAllocations, caller.company_id));
  for (const json::value& allocation : allocations) {
    if (text_field_equals(allocation, "routeId", route_id) && is_active_rider(allocation)) {
      return fail("Cannot delete a route with active student allocations");
    }
  }
  return delete_record(app, caller, kRouteKind, route_id);
}

}  // namespace oak
