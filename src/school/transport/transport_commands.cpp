// Every transport command checks the module "transport" and answers the envelope.
#include "school/transport/transport_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/transport/transport_allocations.hpp"
#include "school/transport/transport_routes.hpp"

namespace oak {

std::span<const CommandSpec> transport_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      bind<&list_routes>("transport_get_routes_cmd", module("transport"), envelope("StoredDocument[]"), app, caller),
      bind<&create_of<kRouteKind>>("transport_create_route_cmd", module("transport"), envelope("StoredDocument"), app, caller,
                          json_value("input")),
      bind<&update_of<kRouteKind>>("transport_update_route_cmd", module("transport"), envelope("StoredDocument"), app, caller,
                          text("routeId"), json_value("input")),
      bind<&delete_route>("transport_delete_route_cmd", module("transport"), envelope("null"), app, caller,
                          text("routeId")),
      bind<&list_transport_allocations>("transport_get_allocations_cmd", module("transport"),
                                        envelope("StoredDocument[]"), app, caller,
                                        optional_record<kTransportAllocationFiltersShape>("filters")),
      bind<&create_transport_allocation>("transport_create_allocation_cmd", module("transport"),
                                         envelope("StoredDocument"), app, caller, json_value("input")),
      bind<&update_transport_allocation>("transport_update_allocation_cmd", module("transport"),
                                         envelope("StoredDocument"), app, caller, text("allocationId"),
                                         json_value("input")),
      bind<&delete_of<kTransportAllocationKind>>("transport_delete_allocation_cmd", module("transport"), envelope("null"),
                                         app, caller, text("allocationId")),
      bind<&transport_stats>("transport_get_stats_cmd", module("transport"), envelope("TransportStats"), app, caller),
  };
  return kRows;
}

}  // namespace oak
