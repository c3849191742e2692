// What the payment and payroll-expense mirrors share when they add their
// copies inside the target collection's read-modify-write, and hand on what
// it left. Pure; thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "db/collection_store.hpp"
#include "json/json.hpp"

namespace oak {

// The organisation's `sourceRef` texts among `documents`.
std::unordered_set<std::string> org_source_refs(const json::array& documents, std::string_view org_id);

// Appends each mirror whose `sourceRef` the organisation does not hold yet,
// with a new `_id`, the `orgId` and (when it has none) `createdAt`, as an
// inserted document gets them; gives the appended documents.
std::vector<json::object> append_new_mirrors(json::array& documents, std::string_view org_id,
                                             std::vector<json::object> mirrors);

// The organisation's documents among `documents`, in their order, for a sweep
// to hand on so its caller need not read the collection again: moved out when
// nothing is written back, else copied, as the write still needs them. Kept in
// the read's storage, so each move is a pointer copy.
json::array take_org_documents(json::array& documents, std::string_view org_id, WriteBack write_back);

}  // namespace oak
