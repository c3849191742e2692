#include "school/transport/transport_collections.hpp"

#include "core/ids.hpp"
#include "lists/filters.hpp"

namespace oak {

bool is_active_rider(const json::value& allocation) {
  const json::object* object = allocation.if_object();
  const json::value* status = object != nullptr ? object->if_contains("status") : nullptr;
  return status == nullptr || !status->is_string() || status->get_string() == "active";
}

bool has_active_route_allocation(const json::array& allocations, std::string_view student_id) {
  for (const json::value& allocation : allocations) {
    if (text_field_equals(allocation, "studentId", student_id) && is_active_rider(allocation)) return true;
  }
  return false;
}

const json::object* find_route_by_id(const json::array& routes, std::string_view id) {
  for (const json::value& route : routes) {
    if (has_document_id(route, id) && route.is_object()) return &route.get_object();
  }
  return nullptr;
}

}  // namespace oak
