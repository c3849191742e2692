// Document ids, time texts, organisation membership of documents and the
// lookups of documents by id in an in-memory list. Thread-safe: pure functions
// over JSON values, the clock and the secure random source; nothing here
// touches a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

// 12 random bytes as 24 lower-case hex characters. A failing random source
// ends the process: an id must never repeat.
std::string new_random_id();
// `count` such ids from one draw of the random source: for a batch of new
// documents, where a draw per id would cost more than the rest of the write.
std::vector<std::string> new_random_ids(std::size_t count);

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.000Z".
std::string now_iso_string();
// Milliseconds since 1970-01-01T00:00:00 UTC; 0 when the clock reads earlier.
std::int64_t now_millis();
// The first ten characters (YYYY-MM-DD) of now_iso_string().
std::string today_date_text();
// The time text of `millis` (proleptic Gregorian, exact for every input;
// milliseconds are dropped toward zero and always written as ".000Z").
std::string millis_to_iso_string(std::int64_t millis);

// The document's `orgId` (text or $oid form) equals `org_id`; only a
// document without an `orgId` (absent or null) is read by its plain-text
// `companyId`, so a record belongs to one school whatever else it names.
bool belongs_to_org(const json::value& document, std::string_view org_id);

// Removes a `companyId` that names another organisation than `org_id`: what
// a create, a patch or a raw write of the caller stores never names a second
// school.
void drop_foreign_company_id(json::object& document, std::string_view org_id);

// The document is an object whose `_id` reads as exactly `id`.
bool has_document_id(const json::value& document, std::string_view id);

// The first document with `id`, as a pointer into `documents`, or null.
const json::value* find_by_id(const json::array& documents, std::string_view id);
json::value* find_by_id(json::array& documents, std::string_view id);
// Its zero-based position.
std::optional<std::size_t> position_by_id(const json::array& documents, std::string_view id);
// The first document with `id`, moved out of `documents` (which is consumed).
std::optional<json::value> find_document_with_id(json::array documents, std::string_view id);
// Removes every document with `id`, keeping the order of the rest; gives the
// number removed.
std::size_t remove_document_by_id(json::array& documents, std::string_view id);

}  // namespace oak
