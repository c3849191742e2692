// Every hostel command checks the module "hostel" and answers the envelope.
#include "school/hostel/hostel_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "school/hostel/hostel_filters.hpp"
#include "school/hostel/hostel_allocations.hpp"
#include "school/hostel/hostel_rooms.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

std::span<const CommandSpec> hostel_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = rows_of(
      stored_record_rows<kRoomKind>(module("hostel"),
          {"hostel_create_room_cmd", "hostel_update_room_cmd", "hostel_delete_room_cmd", "roomId"}),
      bind<&list_rooms>("hostel_get_rooms_cmd", module("hostel"), envelope("StoredDocument[]"), app, caller,
                        optional_record<kRoomFiltersShape>("filters")),
      bind<&hostel_stats>("hostel_get_stats_cmd", module("hostel"), envelope("HostelStats"), app, caller),
      bind<&create_hostel_allocation>("hostel_create_allocation_cmd", module("hostel"), envelope("StoredDocument"),
                                      app, caller, json_value("input")),
      bind<&update_hostel_allocation>("hostel_update_allocation_cmd", module("hostel"), envelope("StoredDocument"),
                                      app, caller, text("allocationId"), json_value("input")),
      bind<&delete_hostel_allocation>("hostel_delete_allocation_cmd", module("hostel"), envelope("null"), app,
                                      caller, text("allocationId")),
      bind<&list_hostel_allocations>("hostel_get_allocations_cmd", module("hostel"), envelope("StoredDocument[]"),
                                     app, caller, optional_record<kAllocationFiltersShape>("filters"))
  );
  return kRows;
}

}  // namespace oak
