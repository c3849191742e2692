// Remote filters that name the school. A record is its school's by its
// `orgId` (else, without one, its `companyId`) and its `_id` together, so every
// read, write and delete a run sends carries the school's condition as well as
// the id: a school never reads, replaces or deletes another school's record on
// a shared remote database. In `orgs` the school's record is the one whose
// `_id` is the school; in `currencies` device-wide records (naming no
// organisation) are every school's. Thread-safe: pure functions.
#pragma once

#include <span>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "sync/engine/bson_convert.hpp"

namespace oak {

// The forms an id text may have remotely: the text, and the object id it
// spells when it is 24 hexadecimal digits.
json::array remote_id_forms(std::string_view id);

// The school's documents of `collection`.
BsonPtr school_filter(std::string_view collection, std::string_view org_id);

// Appends {<member>: {$in: values}} to `filter`, each value converted by the
// element rules of json_to_bson_document; fails with the conversion's text.
Status append_member_in(bson_t* filter, std::string_view member, std::span<const json::value> values);
// append_member_in of `_id`.
Status append_id_in(bson_t* filter, std::span<const json::value> ids);

// The school's documents of `collection` whose `_id` is one of `ids` (each
// converted by the element rules of json_to_bson_document).
Result<BsonPtr> school_ids_filter(std::string_view collection, std::string_view org_id,
                                  std::span<const json::value> ids);

}  // namespace oak
