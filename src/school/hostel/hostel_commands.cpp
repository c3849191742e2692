// Every hostel command checks the module "hostel" and answers the envelope.
#include "school/hostel/hostel_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "school/hostel/hostel_filters.hpp"
#include "school/hostel/hostel_allocations.hpp"
#include "school/hostel/hostel_rooms.hpp"
#include "record_life/record_rows.hpp"

namespace oak {

// Returns a view of the one static table, so the span stays valid after the call and later calls
// give the same rows.
std::span<const CommandSpec> hostel_commands() {
  using namespace row;
  // Built on the first call only; C++ lets one thread fill a local static while others wait. Rooms
  // take their create, update and delete from kRoomKind, while allocation changes are bound as
  // plain functions, since each must hold the rooms and the allocations together.
  static const std::vector<CommandSpec> kRows = module_rows("hostel",
      stored_record_rows<kRoomKind>(
          {"hostel_create_room_cmd", "hostel_update_room_cmd", "hostel_delete_room_cmd", "roomId"}),
      filtered_list<&list_rooms, kRoomFiltersShape>("hostel_get_rooms_cmd"),
      command<&hostel_stats>("hostel_get_stats_cmd", "HostelStats"),
      command<&create_hostel_allocation>("hostel_create_allocation_cmd", "StoredDocument", json_value("input")),
      command<&update_hostel_allocation>("hostel_update_allocation_cmd", "StoredDocument", text("allocationId"),
                                         json_value("input")),
      command<&delete_hostel_allocation>("hostel_delete_allocation_cmd", "null", text("allocationId")),
      filtered_list<&list_hostel_allocations, kAllocationFiltersShape>("hostel_get_allocations_cmd"));
  return kRows;
}

}  // namespace oak
