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
inline const RecordShape<RoomFilters, 1> kRoomFiltersShape{
    "RoomFilters", {{{"hostelName", FieldType::optional_text, &RoomFilters::hostel_name}}}};

using AllocationFilters = StatusFilters;
inline const RecordShape<StatusFilters, 1> kAllocationFiltersShape{
    "AllocationFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};

}  // namespace oak
