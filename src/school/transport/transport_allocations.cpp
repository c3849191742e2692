/*
 * Seats students on transport routes, refusing a second active allocation for a student and a
 * rider beyond a route's integer capacity. A create, or an update whose patch names `status` or
 * `routeId`, holds the routes first and the allocations inside them, so the route it tested and
 * the riders it counted still stand when the record is written. Other updates hold the allocations
 * alone. Both writers queue the finished record through the `after_write` hook and return that
 * same record; the list and the figures only read.
 */
#include "school/transport/transport_allocations.hpp"

#include <cstdint>

#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_fields.hpp"
#include "json/json_members.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/school_changes.hpp"
#include "school/transport/transport_collections.hpp"
#include "school/transport/transport_routes.hpp"
#include "org_documents/org_documents.hpp"
#include "record_life/record_life.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

// The create's tests, over the whole collection: the organisation's other
// active allocations of the student, then the route's integer capacity.
// `self` is the allocation being changed, which is not counted.
Status check_new_rider(const json::array& allocations, const Caller& caller, const json::object& route,
                       std::string_view route_id, std::string_view student_id, const json::value* self) {
  // Both answers come from one pass, but the student's own seat is judged first, so a student
  // already riding gets that message even when the route is full too.
  std::int64_t riders = 0;
  bool student_active = false;
  for (const json::value& allocation : allocations) {
    // `self` is matched by address, so it must point into this very array; a pointer to a copy
    // would match nothing and the allocation would count against itself.
    if (&allocation == self || !belongs_to_org(allocation, caller.company_id) || !is_active_rider(allocation)) {
      continue;
    }
    student_active = student_active || text_field_equals(allocation, "studentId", student_id);
    riders += text_field_equals(allocation, "routeId", route_id) ? 1 : 0;
  }
  if (student_active) return fail("Student already allocated to a route");
  // Only an integer capacity is a limit; 30.0, "30" or none mean no limit.
  const std::optional<std::int64_t> capacity = integer_member(route, "capacity");
  // The new rider is not in the count yet, hence `>=`: with a capacity of 30, 29 riders leave one
  // seat and 30 refuse. A capacity of 0 refuses everyone.
  if (capacity && riders >= *capacity) return fail("Route is at capacity");
  return {};
}

// `input.at` throws on a missing key, so both ids must have passed `required_text` before this is
// called.
json::object build_allocation(const Caller& caller, const json::object& input, const json::object& route,
                              const StudentSnapshot& student) {
  json::object allocation = new_school_record(caller);
  allocation["routeId"] = input.at("routeId");
  allocation["routeName"] = text_member(route, "name").value_or("");
  allocation["studentId"] = input.at("studentId");
  allocation["studentName"] = student.name;
  allocation["studentNumber"] = student.number;
  allocation["status"] = "active";
  allocation["pickupStop"] = text_member(input, "pickupStop").value_or("");
  stamp_recorded_now(allocation, caller);
  copy_given(allocation, input, {"notes"});
  return allocation;
}

// A patch never moves an allocation to another student or rewrites who made it.
constexpr std::string_view kAllocationProtected[] = {"studentId", "recordedBy"};

}  // namespace

const RecordKind kTransportAllocationKind{
    .collection = kSchoolTransportAllocations, .word = "allocation", .protected_keys = kAllocationProtected};

Result<json::array> list_transport_allocations(const AppState& app, const Caller& caller,
                                               const std::optional<TransportAllocationFilters>& filters) {
  return filtered_on_field_in_order(list_org_documents(app, kSchoolTransportAllocations, caller.company_id), filters,
                                    sort_by_student_name_asc, "routeId", &TransportAllocationFilters::route_id);
}

Result<json::object> create_transport_allocation(const AppState& app, const Caller& caller, const json::value& value) {
  if (!value.is_object()) return fail("Invalid allocation payload");
  const json::object& input = value.get_object();
  OAK_ASSIGN_OR_RETURN(const std::string route_id, required_text(input, "routeId"));
  OAK_ASSIGN_OR_RETURN(const std::string student_id, required_text(input, "studentId"));
  // Looked up before either hold is taken but judged only after the seat tests, so an unknown
  // student sent to a full route is answered with the capacity message.
  const std::optional<StudentSnapshot> student = lookup_student_snapshot(app, caller.company_id, student_id);
  // Declared outside the lambdas because the change fills it, the `after_write` hook queues it and
  // the return hands it over.
  json::object allocation;
  OAK_TRY(with_routes_held(app, caller.company_id, [&](json::array& routes) -> Status {
    // Points into the array lent to this body, so it may be used only inside the hold.
    const json::object* route = find_route_by_id(routes, route_id);
    if (route == nullptr) return fail("Route not found");
    return modify_collection(
        app.db_dir(), kSchoolTransportAllocations,
        [&](json::array& allocations) -> Result<WriteBack> {
          OAK_TRY(check_new_rider(allocations, caller, *route, route_id, student_id, nullptr));
          if (!student) return fail("Student not found");
          allocation = build_allocation(caller, input, *route, *student);
          allocations.emplace_back(allocation);
          return WriteBack::yes;
        },
        {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolTransportAllocations, allocation); }});
  }));
  return allocation;
}

Result<json::value> update_transport_allocation(const AppState& app, const Caller& caller,
                                                std::string_view allocation_id, const json::value& value) {
  if (!value.is_object()) return fail("Invalid patch");
  const json::object& patch = value.get_object();
  // A patch that can make an allocation active or move it is written with the
  // routes held (with_routes_held); any other needs no routes.
  json::object updated;
  const auto change = [&](const json::array& routes) -> Status {
    return modify_collection(
      app.db_dir(), kSchoolTransportAllocations,
      [&](json::array& allocations) -> Result<WriteBack> {
        std::optional<std::size_t> position = org_position_by_id(allocations, caller.company_id, allocation_id);
        if (!position || !allocations[*position].is_object()) return fail("Allocation not found");
        json::value& stored = allocations[*position];
        json::object& allocation = stored.get_object();
        // The old route and status must be taken before the merge, which overwrites them in place;
        // the route is copied for the same reason.
        const std::string old_route(text_member(stored, "routeId").value_or(""));
        const bool was_active = is_active_rider(stored);
        // The patch goes straight into the held array, so the refusals below count on a failed
        // change not being written back.
        merge_patch(kTransportAllocationKind, patch, allocation);
        drop_foreign_company_id(allocation, caller.company_id);
        // A routeId that is blank or not a text names no route: a move to a
        // route that is not found, as a hostel move to an unknown room. A
        // rider seated again needs its route as much as a move does: a
        // deleted route takes no one back.
        const std::string new_route(text_member(stored, "routeId").value_or(""));
        // Sending the same route again, R1 to R1, is no move. The empty test catches a blank
        // patched over a blank, which the comparison alone would let through.
        const bool moved = patch.contains("routeId") && (new_route != old_route || new_route.empty());
        // An inactive rider made active, or an active one taken from R1 to R2, needs a seat. An
        // active rider patched with "active" on the same route does not, so an overfull route
        // still accepts that edit. An inactive one sent to R2 is moved but not seated: the route
        // must exist, its capacity is not tested.
        const bool seated = is_active_rider(stored) && (!was_active || new_route != old_route);
        const json::object* route = find_route_by_id(routes, new_route);
        if ((moved || seated) && route == nullptr) return fail("Route not found");
        if (seated) {
          // The line above has ruled out a null route. The patched allocation already reads as
          // active in the array, so it is passed as `self`; otherwise the student would be refused
          // because of this very record.
          OAK_TRY(check_new_rider(allocations, caller, *route, new_route, text_member(stored, "studentId").value_or(""),
                                  &stored));
        }
        allocation["updatedAt"] = now_iso_string();
        // Copied after the stamp, so the queued and the returned record both carry the new
        // `updatedAt`.
        updated = allocation;
        return WriteBack::yes;
      },
      {.after_write = [&] { queue_upsert(app, caller.company_id, kSchoolTransportAllocations, updated); }});
  };
  if (patch.contains("status") || patch.contains("routeId")) {
    OAK_TRY(with_routes_held(app, caller.company_id, [&](json::array& routes) { return change(routes); }));
  } else {
    // With no routes the look-up finds nothing, which is harmless: a patch without `status` or
    // `routeId` leaves the rider neither moved nor newly seated.
    OAK_TRY(change(json::array()));
  }
  return json::value(updated);
}

Result<json::object> transport_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array routes, list_org_documents(app, kSchoolTransportRoutes, caller.company_id));
  OAK_ASSIGN_OR_RETURN(json::array allocations, list_org_documents(app, kSchoolTransportAllocations, caller.company_id));
  std::int64_t vehicles = 0;
  // Counts routes that name a vehicle, not distinct vehicles: two routes with the same number add
  // 2.
  for (const json::value& route : routes) vehicles += text_member(route, "vehicleNumber").value_or("").empty() ? 0 : 1;
  std::int64_t riders = 0;
  // Only active riders count as students, while `allocations` includes the inactive: five records
  // with two inactive give 3 and 5.
  for (const json::value& allocation : allocations) riders += is_active_rider(allocation) ? 1 : 0;
  json::object figures;
  figures["routes"] = static_cast<std::int64_t>(routes.size());
  figures["vehicles"] = vehicles;
  figures["students"] = riders;
  figures["allocations"] = static_cast<std::int64_t>(allocations.size());
  return figures;
}

}  // namespace oak
