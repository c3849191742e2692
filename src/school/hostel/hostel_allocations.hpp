// Hostel allocations: one student in one room. A student holds at most one
// active allocation and a room takes no more active allocations than its
// beds; after every change the rooms concerned have their `occupied` set to
// their active allocations. The rooms and the allocations are held together
// (rooms, then allocations) from the read to the write, so two beds are
// never given on one count. Not a record kind: its life holds one
// collection, a bed's change holds two. Every function works on the
// caller's organisation. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "school/hostel/hostel_filters.hpp"

namespace oak {

// The allocations by student name; a `status` other than "all" keeps that status.
Result<json::array> list_hostel_allocations(const AppState& app, const Caller& caller,
                                            const std::optional<AllocationFilters>& filters);

// Places the student, "active". Messages in the order of their tests:
// "Invalid allocation payload", "roomId is required", "studentId is required",
// "Room not found", "Room is full", "Student already has an active hostel
// allocation", "Student not found". A recount that cannot be stored fails
// the command with the store's text although the allocation is stored.
Result<json::object> create_hostel_allocation(const AppState& app, const Caller& caller, const json::value& input);

// Copies the patch; the first "checked_out" stamps `checkOutDate`. Making an
// allocation active again, or naming another room, runs the create's tests
// for that room and student; a move takes the new room's names. "Invalid
// patch", "Invalid status", "Allocation not found".
Result<json::value> update_hostel_allocation(const AppState& app, const Caller& caller, std::string_view allocation_id,
                                             const json::value& patch);

// "Allocation not found"; the room is recounted.
Status delete_hostel_allocation(const AppState& app, const Caller& caller, std::string_view allocation_id);

}  // namespace oak
