// The filters of the hostel rooms and allocations lists, read by the record
// reader (by keys from an object, by position from an array). Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"
#include "lists/shared_filters.hpp"

namespace oak {

struct RoomFilters {
  std::optional<std::string> hostel_name;
};
inline constexpr auto kRoomFiltersShape = record_shape("RoomFilters", field("hostelName", &RoomFilters::hostel_name));

using AllocationFilters = StatusFilters;
inline constexpr auto kAllocationFiltersShape = kStatusFiltersShape.named("AllocationFilters");

}  // namespace oak
