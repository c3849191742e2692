// Which school a document belongs to: its `orgId`, else its `companyId`.
// Pure; thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"

namespace oak {

// The document's `orgId` (text or $oid form) equals `org_id`; only a
// document without an `orgId` (absent or null) is read by its plain-text
// `companyId`, so a record belongs to one school whatever else it names.
bool belongs_to_org(const json::value& document, std::string_view org_id);

// Removes a `companyId` that names another organisation than `org_id`: what
// a create, a patch or a raw write of the caller stores never names a second
// school.
void drop_foreign_company_id(json::object& document, std::string_view org_id);

}  // namespace oak
