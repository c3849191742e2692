// What the payment and payroll-expense mirrors share when they add their
// copies inside the target collection's read-modify-write. Pure; thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "json/json.hpp"

namespace oak {

// The organisation's `sourceRef` texts among `documents`.
std::unordered_set<std::string> org_source_refs(const json::array& documents, std::string_view org_id);

// Appends each mirror whose `sourceRef` the organisation does not hold yet,
// with a new `_id`, the `orgId` and (when it has none) `createdAt`, as an
// inserted document gets them; gives the appended documents.
std::vector<json::object> append_new_mirrors(json::array& documents, std::string_view org_id,
                                             std::vector<json::object> mirrors);

}  // namespace oak
