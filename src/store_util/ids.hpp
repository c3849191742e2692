// Document ids, time texts and organisation membership of documents.
// Thread-safe.
//
// To be implemented by the store area; the declarations are the contract the
// other areas build on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// 12 random bytes as 24 lower-case hex characters.
std::string new_random_id();

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.000Z".
std::string now_iso_string();
std::int64_t now_millis();
// The first ten characters (YYYY-MM-DD) of now_iso_string().
std::string today_date_text();
std::string millis_to_iso_string(std::int64_t millis);

// An id given as text or as an object with the member "$oid" holding text.
std::optional<std::string> parse_object_id(const json::value& value);

// The document's `orgId` (text or $oid form) equals `org_id`, or else its
// plain-text `companyId` does.
bool belongs_to_org(const json::value& document, std::string_view org_id);

}  // namespace oak
