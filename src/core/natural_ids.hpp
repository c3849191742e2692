// The ids of records that are one thing of a school: every device derives
// the same id from the school and what the record is (derived_id), so two
// devices that each make the thing make one record, whose copies meet by id.
// Pure, thread-safe.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace oak {

// The id of the one record of `collection` a school keeps (its school,
// finance, accounting or developer settings): derived from "<orgId>/<collection>".
std::string school_record_id(std::string_view org_id, std::string_view collection);

// The id of the school's record of `collection` that `key` names (an
// account's code, an entry's source reference, ...): derived from
// "<orgId>/<collection>/<key>".
std::string natural_record_id(std::string_view org_id, std::string_view collection, std::string_view key);

// A key of several parts (a pupil, a date and a class) as one text, the
// parts joined by "/".
std::string natural_key(std::span<const std::string_view> parts);

}  // namespace oak
