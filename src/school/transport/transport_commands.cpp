// Every transport command checks the module "transport" and answers the envelope.
#include "school/transport/transport_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/transport/transport_allocations.hpp"
#include "school/transport/transport_routes.hpp"

namespace oak {

// Binds the transport commands to their functions. Routes use the shared create and update, but
// their delete goes through `delete_route`, which looks for active riders before the shared delete
// starts. Allocations are the reverse: create and update have functions of their own for the seat
// tests, while the shared delete is enough because giving up a seat cannot overfill a route.
std::span<const CommandSpec> transport_commands() {
  using namespace row;
  // Made once and kept, so the returned span stays valid after the call.
  static const std::vector<CommandSpec> kRows = module_rows("transport",
      command<&list_routes>("transport_get_routes_cmd", "StoredDocument[]"),
      command<&create_of<kRouteKind>>("transport_create_route_cmd", "StoredDocument", json_value("input")),
      command<&update_of<kRouteKind>>("transport_update_route_cmd", "StoredDocument", text("routeId"),
                                      json_value("input")),
      command<&delete_route>("transport_delete_route_cmd", "null", text("routeId")),
      filtered_list<&list_transport_allocations, kTransportAllocationFiltersShape>("transport_get_allocations_cmd"),
      command<&create_transport_allocation>("transport_create_allocation_cmd", "StoredDocument", json_value("input")),
      command<&update_transport_allocation>("transport_update_allocation_cmd", "StoredDocument", text("allocationId"),
                                            json_value("input")),
      command<&delete_of<kTransportAllocationKind>>("transport_delete_allocation_cmd", "null", text("allocationId")),
      command<&transport_stats>("transport_get_stats_cmd", "TransportStats"));
  return kRows;
}

}  // namespace oak
