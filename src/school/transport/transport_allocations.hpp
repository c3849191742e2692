// Transport allocations: one student on one route. A student holds at most
// one active allocation, and a route whose `capacity` is an integer takes no
// more active allocations than that; the tests and the write happen while
// the allocations are held, so two seats are never given on one count.
// Every function works on the caller's organisation. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The filters of the transport allocations list, read by the record reader (by
// keys from an object, by position from an array).
struct TransportAllocationFilters {
  std::optional<std::string> route_id;
};
inline constexpr auto kTransportAllocationFiltersShape =
    record_shape("TransportAllocationFilters", field("routeId", &TransportAllocationFilters::route_id));

// The allocations by student name, inactive ones included; a `routeId`
// other than "all" keeps that route's.
Result<json::array> list_transport_allocations(const AppState& app, const Caller& caller,
                                               const std::optional<TransportAllocationFilters>& filters);

// Not the record life's create or update: the route is read before the hold
// and the student judged after the seat tests, and an update compares the
// route and status before and after its patch, which the life does not give
// a hook. Messages in the order of their tests: "Invalid allocation payload",
// "routeId is required", "studentId is required", "Route not found",
// "Student already allocated to a route", "Route is at capacity",
// "Student not found".
Result<json::object> create_transport_allocation(const AppState& app, const Caller& caller, const json::value& input);

// Copies the patch. Making an allocation active again, or moving an active
// one to another route, runs the create's tests for that route and student.
// "Invalid patch", "Allocation not found".
Result<json::value> update_transport_allocation(const AppState& app, const Caller& caller,
                                                std::string_view allocation_id, const json::value& patch);

// The record kind the delete row binds and whose protected keys the update
// keeps (the allocations above write the records). Delete: "Allocation not
// found".
extern const RecordKind kTransportAllocationKind;

// {routes, vehicles, students, allocations}.
Result<json::object> transport_stats(const AppState& app, const Caller& caller);

}  // namespace oak
