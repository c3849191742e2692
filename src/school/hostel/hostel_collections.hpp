// The hostel's collections and the status that fills a bed.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "store/collection_names.hpp"

namespace oak {


// An allocation whose `status` is exactly "active": it fills a bed, keeps its
// student from a second allocation and keeps its room from being deleted.
// On any member reader (json/member_readers.hpp).
template <MemberReader Allocation>
bool is_active_resident(const Allocation& allocation) {
  return allocation.text("status") == "active";
}
inline bool is_active_resident(const json::value& allocation) { return is_active_resident(ValueMembers(allocation)); }

}  // namespace oak
