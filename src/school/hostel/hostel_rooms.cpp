/*
 * Checks and builds hostel rooms, lists them, and sums their beds into occupancy figures. A room's
 * changes run through the record life, which kRoomKind hands prepare_room and check_no_residents.
 * The room's `occupied` starts at 0 here and is afterwards read for the figures, while a delete
 * looks at the allocations themselves.
 */
#include "school/hostel/hostel_rooms.hpp"

#include <array>
#include <cmath>

#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_fields.hpp"
#include "school/hostel/hostel_collections.hpp"
#include "json/json_members.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "record_life/stored_counts.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// `occupied` is protected because it follows the active allocations; a patched value would
// disagree with them until the next recount.
constexpr std::array<std::string_view, 3> kRoomProtected = {"companyId", "occupied", "recordedBy"};

Status prepare_room(const AppState&, const Caller& caller, RecordChange change, json::object& document) {
  OAK_TRY(check_count_members(document, {"capacity"}));
  // An update ends here with its patch as given; the defaults and required names below belong to a
  // new room.
  if (change != RecordChange::created) return {};
  // Moved out first, so `document` can be rebuilt while `payload` is still read; the new room then
  // takes only the members named below.
  const json::object payload = std::move(document);
  const std::optional<std::string> hostel = trimmed_text(payload, "hostelName");
  if (!hostel) return fail("hostelName is required");
  const std::optional<std::string> room = trimmed_text(payload, "roomNumber");
  if (!room) return fail("roomNumber is required");
  const std::optional<std::string_view> gender = text_member(payload, "gender");
  if (gender && *gender != "male" && *gender != "female" && *gender != "mixed") return fail("Invalid gender");
  document = record_ids_of(payload);
  document["hostelName"] = *hostel;
  document["roomNumber"] = *room;
  // A capacity left out gives max(4, 1) = 4; a 0 that passed the count check gives max(0, 1) = 1.
  document["capacity"] = std::max<std::int64_t>(integer_member(payload, "capacity").value_or(4), 1);
  document["occupied"] = 0;
  document["gender"] = gender.value_or("mixed");
  document["recordedBy"] = caller.user_id;
  reserve_time_stamps(document);
  copy_given(document, payload, {"block", "notes"});
  return {};
}

// Allocations are written only while the rooms are held, so the residents
// read here cannot change before the room is gone.
Status check_no_residents(const HeldRecords& held, const json::value&) {
  OAK_ASSIGN_OR_RETURN(json::array allocations, load_collection(held.app.db_dir(), kSchoolHostelAllocations));
  for (const json::value& allocation : allocations) {
    // The organisation is tested here because the collection is loaded without naming one. An
    // allocation that is "checked_out" does not block the delete.
    if (belongs_to_org(allocation, held.caller.company_id) && text_field_equals(allocation, "roomId", held.id) &&
        is_active_resident(allocation)) {
      return fail("Cannot delete a room with active residents");
    }
  }
  return {};
}

}  // namespace

const RecordKind kRoomKind{
    .collection = kSchoolHostelRooms,
    .word = "room",
    .patch_message = kInvalidPatchText,
    .protected_keys = kRoomProtected,
    .prepare = &prepare_room,
    .check_delete = &check_no_residents,
};

Result<json::array> list_rooms(const AppState& app, const Caller& caller, const std::optional<RoomFilters>& filters) {
  return filtered_on_field_in_order(list_records(app, caller, kRoomKind), filters, sort_by_hostel_room_asc,
                                    "hostelName", &RoomFilters::hostel_name);
}

// `occupied` sums the counts stored on the rooms, whereas `residents` counts active allocations,
// so the two figures come from separate reads.
Result<json::object> hostel_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array rooms, list_org_documents(app, kSchoolHostelRooms, caller.company_id));
  OAK_ASSIGN_OR_RETURN(json::array allocations, list_org_documents(app, kSchoolHostelAllocations, caller.company_id));
  const CountSum capacity = count_sum_of(rooms, "capacity");
  const CountSum occupied = count_sum_of(rooms, "occupied");
  std::int64_t residents = 0;
  for (const json::value& allocation : allocations) residents += is_active_resident(allocation) ? 1 : 0;
  json::object figures;
  figures["rooms"] = static_cast<std::int64_t>(rooms.size());
  figures["capacity"] = capacity.value();
  figures["occupied"] = occupied.value();
  figures["available"] = capacity.excess_over(occupied);
  figures["residents"] = residents;
  // std::round takes halves away from zero: 37.5 gives 38.
  const double beds = static_cast<double>(capacity.value());
  // With no beds the answer is 0, avoiding a division by zero. The casts keep the fraction: 5 of
  // 12 beds is 41.67, so 42, where integer division would give 0.
  figures["occupancyPct"] = beds >= 1 ? std::round(static_cast<double>(occupied.value()) / beds * 100.0) : 0.0;
  return figures;
}

}  // namespace oak
