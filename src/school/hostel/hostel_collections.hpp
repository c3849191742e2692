// The hostel's collections and the status that fills a bed.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "db/collection_names.hpp"

namespace oak {


// An allocation whose `status` is exactly "active": it fills a bed, keeps its
// student from a second allocation and keeps its room from being deleted.
inline bool is_active_resident(const json::value& allocation) {
  const json::object* object = allocation.if_object();
  const json::value* status = object != nullptr ? object->if_contains("status") : nullptr;
  return status != nullptr && status->is_string() && status->get_string() == "active";
}

}  // namespace oak
