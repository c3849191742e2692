// Hostel rooms: each belongs to a named hostel and has its beds (`capacity`)
// and the beds in use (`occupied`, kept by the allocations' recount only).
// Every function works on the caller's organisation. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"
#include "school/hostel/hostel_filters.hpp"

namespace oak {

// The rooms by hostel name, then room number; a `hostelName` other than
// "all" keeps that hostel.
Result<json::array> list_rooms(const AppState& app, const Caller& caller, const std::optional<RoomFilters>& filters);

// The record kind the command rows bind. Create: "Invalid room payload",
// "hostelName is required", "roomNumber is required", "Invalid gender";
// `capacity` is the given integer or 4, at least 1. Update (the patch as
// given, `occupied` excepted): "Invalid patch", "Room not found". Delete:
// "Cannot delete a room with active residents", "Room not found";
// allocations that cannot be read fail the delete.
extern const RecordKind kRoomKind;

// {rooms, capacity, occupied, available, residents, occupancyPct}.
Result<json::object> hostel_stats(const AppState& app, const Caller& caller);

}  // namespace oak
