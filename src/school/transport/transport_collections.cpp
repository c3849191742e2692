/*
 * Judges from an allocation's status whether it holds a seat, and finds a route by id.
 */
#include "school/transport/transport_collections.hpp"

#include "core/documents_by_id.hpp"

namespace oak {

bool is_active_rider(const json::value& allocation) {
  // A value that is not an object has no status, so it counts as active.
  const json::object* object = allocation.if_object();
  const json::value* status = object != nullptr ? object->if_contains("status") : nullptr;
  return status == nullptr || !status->is_string() || status->get_string() == "active";
}

const json::object* find_route_by_id(const json::array& routes, std::string_view id) {
  for (const json::value& route : routes) {
    // The result points into the caller's array.
    if (has_document_id(route, id) && route.is_object()) return &route.get_object();
  }
  return nullptr;
}

}  // namespace oak
