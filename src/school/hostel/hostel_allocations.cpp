#include "school/hostel/hostel_allocations.hpp"

#include <cstdint>
#include <functional>
#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "store/collection_text.hpp"
#include "store/document_edits.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_fields.hpp"
#include "school/hostel/hostel_collections.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/school_changes.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

using RoomCounts = std::map<std::string, std::int64_t>;

// A patch never moves an allocation to another student or school or rewrites
// who made it; the allocations are written with the rooms held, so the kind
// only gives the update its protected keys.
constexpr std::string_view kAllocationProtected[] = {"companyId", "studentId", "recordedBy"};
const RecordKind kHostelAllocationKind{
    .collection = kSchoolHostelAllocations, .word = "allocation", .protected_keys = kAllocationProtected};

bool is_allocation_status(std::string_view status) {
  return status == "reserved" || status == "active" || status == "checked_out";
}


// The members the holds read: rooms and allocations are found by `_id`; a
// bed is taken by an active allocation of a room and of a student.
constexpr std::string_view kRoomFields[] = {"_id"};
constexpr std::string_view kAllocationFields[] = {"_id", "roomId", "studentId", "status"};

// The organisation's allocations in the held read but those at `left_out`
// (the ones a change replaces or removes), then the one it stores, if any:
// the allocations as the change leaves them.
template <class Use>
void for_each_allocation_left(const CollectionText& allocations, std::string_view org_id,
                              std::span<const std::size_t> left_out, const json::object* stored, Use use) {
  for (std::size_t position = 0; position < allocations.size(); ++position) {
    if (!belongs_to_org(allocations, position, org_id) || std::ranges::find(left_out, position) != left_out.end()) {
      continue;
    }
    use(IndexedMembers(allocations.index(), allocations.text(), position));
  }
  if (stored != nullptr && belongs_to_org(json::value(*stored), org_id)) use(ValueMembers(*stored));
}

// The active allocations of the organisation in each of `rooms`, as the
// change leaves them.
RoomCounts count_residents(const CollectionText& allocations, std::string_view org_id,
                           const std::vector<std::string>& rooms, std::span<const std::size_t> left_out,
                           const json::object* stored) {
  RoomCounts counts;
  for (const std::string& room : rooms) {
    if (!room.empty()) counts[room] = 0;
  }
  for_each_allocation_left(allocations, org_id, left_out, stored, [&](const auto& allocation) {
    if (!is_active_resident(allocation)) return;
    auto count = counts.find(std::string(allocation.text("roomId").value_or("")));
    if (count != counts.end()) ++count->second;
  });
  return counts;
}

// Sets each counted room's `occupied` and gives the rooms as written; a room
// that no longer exists is skipped.
std::vector<json::object> apply_counts(const CollectionText& rooms, DocumentEdits& edits, std::string_view org_id,
                                       const RoomCounts& counts) {
  std::vector<json::object> written;
  for (const auto& [room_id, residents] : counts) {
    const std::optional<std::size_t> position = org_position_by_id(rooms, org_id, room_id);
    if (!position) continue;
    json::object room = rooms.document(*position).get_object();
    room["occupied"] = residents;
    room["updatedAt"] = now_iso_string();
    edits.replace(*position, room);
    written.push_back(std::move(room));
  }
  return written;
}

// What a change of the allocations did: the rooms to recount, the
// allocations it replaced or removed, and the one it stores (replacing the
// first of those, or added when there are none).
struct AllocationChange {
  std::vector<std::string> recounted;
  std::vector<std::size_t> positions;
  std::optional<json::object> stored;
};

// Changes the allocations while the rooms are held (rooms come first in the
// lock order), then sets `occupied` of each room `change` names from the
// active residents left: the allocations and the rooms' counts commit
// together, or nothing does. Both files are written from their old text.
using AllocationChangeRule =
    std::function<Result<AllocationChange>(const CollectionText& rooms, const CollectionText& allocations)>;
Status change_allocations(const AppState& app, const Caller& caller, const AllocationChangeRule& change,
                          const std::function<void()>& queue_allocation) {
  std::vector<json::object> rooms_written;
  return modify_collection(
      app.db_dir(), kSchoolHostelRooms, kRoomFields,
      [&](const CollectionText& rooms, DocumentEdits& room_edits) -> Result<WriteBack> {
        RoomCounts counts;
        OAK_TRY(modify_collection(
            app.db_dir(), kSchoolHostelAllocations, kAllocationFields,
            [&](const CollectionText& allocations, DocumentEdits& edits) -> Result<WriteBack> {
              OAK_ASSIGN_OR_RETURN(const AllocationChange changed, change(rooms, allocations));
              const json::object* stored = changed.stored ? &*changed.stored : nullptr;
              counts = count_residents(allocations, caller.company_id, changed.recounted, changed.positions, stored);
              for (std::size_t position : changed.positions) edits.remove(position);
              if (stored != nullptr && changed.positions.empty()) edits.append(*stored);
              if (stored != nullptr && !changed.positions.empty()) edits.replace(changed.positions.front(), *stored);
              return WriteBack::yes;
            },
            {.after_write = queue_allocation}));
        rooms_written = apply_counts(rooms, room_edits, caller.company_id, counts);
        return rooms_written.empty() ? WriteBack::no : WriteBack::yes;
      },
      {.after_write = [&] {
        for (const json::object& room : rooms_written) queue_upsert(app, caller.company_id, kSchoolHostelRooms, room);
      }});
}

// The room has no free bed for one more resident: its other active residents
// among the organisation's allocations held here (not its stored `occupied`)
// reach its capacity. A capacity that is not an integer reads as 0, so such
// a room is always full. `self` is the allocation judged, when stored.
bool is_full(const json::object& room, const CollectionText& allocations, std::string_view org_id,
             std::string_view room_id, std::span<const std::size_t> self) {
  std::int64_t residents = 0;
  for_each_allocation_left(allocations, org_id, self, nullptr, [&](const auto& allocation) {
    if (is_active_resident(allocation) && allocation.text("roomId").value_or("") == room_id) ++residents;
  });
  return residents >= integer_member(room, "capacity").value_or(0);
}

bool has_other_active_allocation(const CollectionText& allocations, std::string_view org_id,
                                 std::string_view student_id, std::span<const std::size_t> self) {
  bool found = false;
  for_each_allocation_left(allocations, org_id, self, nullptr, [&](const auto& allocation) {
    found = found || (allocation.text("studentId") == student_id && is_active_resident(allocation));
  });
  return found;
}

json::object build_allocation(const Caller& caller, const json::object& input, const json::object& room,
                              const StudentSnapshot& student) {
  json::object allocation = new_school_record(caller);
  allocation["roomId"] = input.at("roomId");
  allocation["hostelName"] = text_member(room, "hostelName").value_or("");
  allocation["roomNumber"] = text_member(room, "roomNumber").value_or("");
  allocation["studentId"] = input.at("studentId");
  allocation["studentName"] = student.name;
  allocation["studentNumber"] = student.number;
  allocation["status"] = "active";
  allocation["checkInDate"] = text_member(input, "checkInDate").value_or(today_date_text());
  stamp_recorded_now(allocation, caller);
  copy_given(allocation, input, {"notes"});
  return allocation;
}

// The organisation's room `room_id` of the held read, made a value.
std::optional<json::object> org_room(const CollectionText& rooms, std::string_view org_id, std::string_view room_id) {
  const std::optional<std::size_t> position = org_position_by_id(rooms, org_id, room_id);
  if (!position) return std::nullopt;
  return rooms.document(*position).get_object();
}

// The create's tests for an allocation that becomes active in `room_id`.
Status check_new_resident(const CollectionText& rooms, const CollectionText& allocations, const Caller& caller,
                          std::string_view room_id, std::string_view student_id, std::span<const std::size_t> self) {
  const std::optional<json::object> room = org_room(rooms, caller.company_id, room_id);
  if (!room) return fail("Room not found");
  if (is_full(*room, allocations, caller.company_id, room_id, self)) return fail("Room is full");
  if (has_other_active_allocation(allocations, caller.company_id, student_id, self)) {
    return fail("Student already has an active hostel allocation");
  }
  return {};
}

}  // namespace

Result<json::array> list_hostel_allocations(const AppState& app, const Caller& caller,
                                            const std::optional<AllocationFilters>& filters) {
  return filtered_on_field_in_order(list_org_documents(app, kSchoolHostelAllocations, caller.company_id), filters,
                                    sort_by_student_name_asc, "status", &AllocationFilters::status);
}

Result<json::object> create_hostel_allocation(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid allocation payload");
  const json::object& input = value.get_object();
  OAK_ASSIGN_OR_RETURN(const std::string room_id, required_text(input, "roomId"));
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(input, "studentId"));
  // Looked up before the rooms are held (students come first in the lock
  // order); a missing student is reported after the room's tests.
  const std::optional<StudentSnapshot> student = lookup_student_snapshot(app, caller.company_id, student_id);

  json::object allocation;
  OAK_TRY(change_allocations(
      app, caller,
      [&](const CollectionText& rooms, const CollectionText& allocations) -> Result<AllocationChange> {
        OAK_TRY(check_new_resident(rooms, allocations, caller, room_id, student_id, {}));
        if (!student) return fail("Student not found");
        allocation = build_allocation(caller, input, *org_room(rooms, caller.company_id, room_id), *student);
        return AllocationChange{{room_id}, {}, allocation};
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
      [&](const CollectionText& rooms, const CollectionText& allocations) -> Result<AllocationChange> {
        std::optional<std::size_t> position = org_position_by_id(allocations, caller.company_id, allocation_id);
        if (!position) return fail("Allocation not found");
        json::value stored = allocations.document(*position);
        if (!stored.is_object()) return fail("Allocation not found");
        json::object& allocation = stored.get_object();
        std::string old_room = text_member_or(stored, "roomId");
        const bool was_active = is_active_resident(stored);
        merge_patch(kHostelAllocationKind, patch, allocation);
        if (text_field_equals(stored, "status", "checked_out") && !allocation.contains("checkOutDate")) {
          allocation["checkOutDate"] = today_date_text();
        }
        // A roomId that is blank or not a text names no room: it is a move to
        // a room that is not found, never an allocation left active in no
        // room while its old room is counted without it.
        std::string new_room = text_member_or(stored, "roomId");
        const bool moved = new_room != old_room;
        const std::size_t self[] = {*position};
        if (is_active_resident(stored) && (!was_active || moved)) {
          OAK_TRY(check_new_resident(rooms, allocations, caller, new_room, text_member_or(stored, "studentId"), self));
        }
        if (moved) {
          const std::optional<json::object> room = org_room(rooms, caller.company_id, new_room);
          if (!room) return fail("Room not found");
          allocation["hostelName"] = text_member_or(*room, "hostelName");
          allocation["roomNumber"] = text_member_or(*room, "roomNumber");
        }
        allocation["updatedAt"] = now_iso_string();
        updated = allocation;
        return AllocationChange{{std::move(old_room), std::move(new_room)}, {*position}, std::move(allocation)};
      },
      [&] { queue_upsert(app, caller.company_id, kSchoolHostelAllocations, updated); }));
  return json::value(updated);
}

Status delete_hostel_allocation(const AppState& app, const Caller& caller, std::string_view allocation_id) {
  return change_allocations(
      app, caller,
      [&](const CollectionText&, const CollectionText& allocations) -> Result<AllocationChange> {
        std::optional<std::size_t> position = org_position_by_id(allocations, caller.company_id, allocation_id);
        if (!position) return fail("Allocation not found");
        std::string room = text_member_or(allocations.document(*position), "roomId");
        // Every one of the school's allocations with the id goes.
        return AllocationChange{
            {std::move(room)}, org_document_positions(allocations, caller.company_id, allocation_id), std::nullopt};
      },
      [&] { queue_delete(app, caller.company_id, kSchoolHostelAllocations, allocation_id); });
}

}  // namespace oak
