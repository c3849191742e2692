#include "school/hostel/hostel_allocations.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ids.hpp"
#include "db/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "store_util/record_fields.hpp"
#include "school/hostel/hostel_collections.hpp"
#include "json/json_members.hpp"
#include "school/service/org_lookup.hpp"
#include "store_util/school_changes.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

using RoomCounts = std::map<std::string, std::int64_t>;

bool is_protected(std::string_view key) {
  return key == "_id" || key == "orgId" || key == "companyId" || key == "createdAt" || key == "studentId" ||
         key == "recordedBy";
}

bool is_allocation_status(std::string_view status) {
  return status == "reserved" || status == "active" || status == "checked_out";
}


// The active allocations of the organisation in each of `rooms`.
RoomCounts count_residents(const json::array& allocations, std::string_view org_id,
                           const std::vector<std::string>& rooms) {
  RoomCounts counts;
  for (const std::string& room : rooms) {
    if (!room.empty()) counts[room] = 0;
  }
  for (const json::value& allocation : allocations) {
    if (!is_active_resident(allocation) || !belongs_to_org(allocation, org_id)) continue;
    auto count = counts.find(std::string(text_member(allocation, "roomId").value_or("")));
    if (count != counts.end()) ++count->second;
  }
  return counts;
}

// Sets each counted room's `occupied` and gives the rooms as written; a room
// that no longer exists is skipped.
std::vector<json::object> apply_counts(json::array& rooms, std::string_view org_id, const RoomCounts& counts) {
  std::vector<json::object> written;
  for (const auto& [room_id, residents] : counts) {
    std::optional<std::size_t> position = org_position_by_id(rooms, org_id, room_id);
    json::object* room = position ? rooms[*position].if_object() : nullptr;
    if (room == nullptr) continue;
    (*room)["occupied"] = residents;
    (*room)["updatedAt"] = now_iso_string();
    written.push_back(*room);
  }
  return written;
}

// Changes the allocations while the rooms are held (rooms come first in the
// lock order), then sets `occupied` of each room `change` names from the
// active residents left: the allocations and the rooms' counts commit
// together, or nothing does.
using AllocationChange =
    std::function<Result<std::vector<std::string>>(const json::array& rooms, json::array& allocations)>;
Status change_allocations(const AppState& app, const Caller& caller, const AllocationChange& change,
                          const std::function<void()>& queue_allocation) {
  std::vector<json::object> rooms_written;
  return modify_collection(
      app.db_dir(), kSchoolHostelRooms,
      [&](json::array& rooms) -> Result<WriteBack> {
        RoomCounts counts;
        OAK_TRY(modify_collection(
            app.db_dir(), kSchoolHostelAllocations,
            [&](json::array& allocations) -> Result<WriteBack> {
              OAK_ASSIGN_OR_RETURN(const std::vector<std::string> recounted, change(rooms, allocations));
              counts = count_residents(allocations, caller.company_id, recounted);
              return WriteBack::yes;
            },
            {.after_write = queue_allocation}));
        rooms_written = apply_counts(rooms, caller.company_id, counts);
        return rooms_written.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::object& room : rooms_written) queue_upsert(app, caller.company_id, kSchoolHostelRooms, room);
      }});
}

// The room has no free bed for one more resident: its other active residents
// among the organisation's allocations held here (not its stored `occupied`)
// reach its capacity. A capacity that is not an integer reads as 0, so such
// a room is always full.
bool is_full(const json::object& room, const json::array& allocations, std::string_view org_id,
             std::string_view room_id, const json::value* self) {
  std::int64_t residents = 0;
  for (const json::value& allocation : allocations) {
    if (&allocation == self || !is_active_resident(allocation) || !belongs_to_org(allocation, org_id)) continue;
    if (text_member(allocation, "roomId").value_or("") == room_id) ++residents;
  }
  return residents >= integer_member(room, "capacity").value_or(0);
}

bool has_other_active_allocation(const json::array& allocations, std::string_view org_id, std::string_view student_id,
                                 const json::value* self) {
  for (const json::value& allocation : allocations) {
    if (&allocation == self || !belongs_to_org(allocation, org_id)) continue;
    if (text_field_equals(allocation, "studentId", student_id) && is_active_resident(allocation)) return true;
  }
  return false;
}

json::object build_allocation(const Caller& caller, const json::object& input, const json::object& room,
                              const StudentSnapshot& student) {
  const std::string now = now_iso_string();
  json::object allocation;
  allocation["_id"] = new_random_id();
  allocation["orgId"] = caller.company_id;
  allocation["roomId"] = input.at("roomId");
  allocation["hostelName"] = text_member(room, "hostelName").value_or("");
  allocation["roomNumber"] = text_member(room, "roomNumber").value_or("");
  allocation["studentId"] = input.at("studentId");
  allocation["studentName"] = student.name;
  allocation["studentNumber"] = student.number;
  allocation["status"] = "active";
  allocation["checkInDate"] = text_member(input, "checkInDate").value_or(today_date_text());
  allocation["recordedBy"] = caller.user_id;
  allocation["createdAt"] = now;
  allocation["updatedAt"] = now;
  copy_given(allocation, input, {"notes"});
  return allocation;
}

const json::object* org_room(const json::array& rooms, std::string_view org_id, std::string_view room_id) {
  std::optional<std::size_t> position = org_position_by_id(rooms, org_id, room_id);
  return position ? rooms[*position].if_object() : nullptr;
}

// The create's tests for an allocation that becomes active in `room_id`.
Status check_new_resident(const json::array& rooms, const json::array& allocations, const Caller& caller,
                          std::string_view room_id, std::string_view student_id, const json::value* self) {
  const json::object* room = org_room(rooms, caller.company_id, room_id);
  if (room == nullptr) return fail("Room not found");
  if (is_full(*room, allocations, caller.company_id, room_id, self)) return fail("Room is full");
  if (has_other_active_allocation(allocations, caller.company_id, student_id, self)) {
    return fail("Student already has an active hostel allocation");
  }
  return {};
}

}  // namespace

Result<json::array> list_hostel_allocations(const AppState& app, const Caller& caller,
                                            const std::optional<AllocationFilters>& filters) {
  OAK_ASSIGN_OR_RETURN(json::array allocations, list_org_documents(app, kSchoolHostelAllocations, caller.company_id));
  if (filters && filters->status && *filters->status != "all") filter_by_status(allocations, *filters->status);
  sort_by_student_name_asc(allocations);
  return allocations;
}

Result<json::object> create_hostel_allocation(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid allocation payload");
  const json::object& input = value.get_object();
  const std::optional<std::string> room_id = non_empty_text(input, "roomId");
  if (!room_id) return fail("roomId is required");
  const std::optional<std::string> student_id = non_empty_text(input, "studentId");
  if (!student_id) return fail("studentId is required");
  // Looked up before the rooms are held (students come first in the lock
  // order); a missing student is reported after the room's tests.
  const std::optional<StudentSnapshot> student = lookup_student_snapshot(app, caller.company_id, *student_id);

  json::object allocation;
  OAK_TRY(change_allocations(
      app, caller,
      [&](const json::array& rooms, json::array& allocations) -> Result<std::vector<std::string>> {
        const json::object* room = org_room(rooms, caller.company_id, *room_id);
        if (room == nullptr) return fail("Room not found");
        if (is_full(*room, allocations, caller.company_id, *room_id, nullptr)) return fail("Room is full");
        if (has_other_active_allocation(allocations, caller.company_id, *student_id, nullptr)) {
          return fail("Student already has an active hostel allocation");
        }
        if (!student) return fail("Student not found");
        allocation = build_allocation(caller, input, *room, *student);
        allocations.emplace_back(allocation);
        return std::vector<std::string>{*room_id};
      },
      [&] { queue_upsert(app, caller.company_id, kSchoolHostelAllocations, allocation); }));
  return allocation;
}

Result<json::value> update_hostel_allocation(const AppState& app, const Caller& caller, std::string_view allocation_id,
                                             const json::value& value) {
  if (!value.is_object()) return fail("Invalid patch");
  const json::object& patch = value.get_object();
  if (const json::value* status = patch.if_contains("status");
      status != nullptr && status->is_string() && !is_allocation_status(status->get_string())) {
    return fail("Invalid status");
  }
  json::object updated;
  OAK_TRY(change_allocations(
      app, caller,
      [&](const json::array& rooms, json::array& allocations) -> Result<std::vector<std::string>> {
        std::optional<std::size_t> position = org_position_by_id(allocations, caller.company_id, allocation_id);
        if (!position || !allocations[*position].is_object()) return fail("Allocation not found");
        json::value& stored = allocations[*position];
        json::object& allocation = stored.get_object();
        std::string old_room = text_member_or(stored, "roomId");
        const bool was_active = is_active_resident(stored);
        for (const auto& [key, member] : patch) {
          if (!is_protected(key)) allocation[key] = member;
        }
        if (text_field_equals(stored, "status", "checked_out") && !allocation.contains("checkOutDate")) {
          allocation["checkOutDate"] = today_date_text();
        }
        // A roomId that is blank or not a text names no room: it is a move to
        // a room that is not found, never an allocation left active in no
        // room while its old room is counted without it.
        std::string new_room = text_member_or(stored, "roomId");
        const bool moved = new_room != old_room;
        if (is_active_resident(stored) && (!was_active || moved)) {
          OAK_TRY(check_new_resident(rooms, allocations, caller, new_room, text_member_or(stored, "studentId"),
                                     &stored));
        }
        if (moved) {
          const json::object* room = org_room(rooms, caller.company_id, new_room);
          if (room == nullptr) return fail("Room not found");
          allocation["hostelName"] = text_member_or(*room, "hostelName");
          allocation["roomNumber"] = text_member_or(*room, "roomNumber");
        }
        allocation["updatedAt"] = now_iso_string();
        updated = allocation;
        return std::vector<std::string>{std::move(old_room), std::move(new_room)};
      },
      [&] { queue_upsert(app, caller.company_id, kSchoolHostelAllocations, updated); }));
  return json::value(updated);
}

Status delete_hostel_allocation(const AppState& app, const Caller& caller, std::string_view allocation_id) {
  return change_allocations(
      app, caller,
      [&](const json::array&, json::array& allocations) -> Result<std::vector<std::string>> {
        std::optional<std::size_t> position = org_position_by_id(allocations, caller.company_id, allocation_id);
        if (!position) return fail("Allocation not found");
        std::string room = text_member_or(allocations[*position], "roomId");
        remove_org_document_by_id(allocations, caller.company_id, allocation_id);
        return std::vector<std::string>{std::move(room)};
      },
      [&] { queue_delete(app, caller.company_id, kSchoolHostelAllocations, allocation_id); });
}

}  // namespace oak
