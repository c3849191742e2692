// How an id that comes in from outside the school's own commands (the local
// import, the backup restore, the pull) is read. An id that spells an
// ObjectId (24 hexadecimal digits, as a text or {"$oid": text}) names one
// record whatever the letter case of its digits: it is read, compared and
// stored in lower case, the way the device makes its ids. A school id holding
// a blank or a control character (a NUL among them) names no school.
// Thread-safe: pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// Why a remote copy is passed over when its `_id` is another value (a
// number, an object): the program gives every record a text or an ObjectId.
inline constexpr std::string_view kNoRecordId = "its _id is neither a text nor an ObjectId";

// Exactly 24 hexadecimal digits, in either letter case.
bool spells_object_id(std::string_view text);

// `text` in lower case when it spells an ObjectId; otherwise as it is.
std::string canonical_id_text(std::string_view text);

// An id member of a command's input (`studentId`, `classId`, ...), read as
// an incoming id: a text or {"$oid": text}, trimmed of blanks, in
// canonical_id_text; none when it is absent, not an id or blank.
std::optional<std::string> given_id_member(const json::object& input, std::string_view key);

// Rewrites the ids of an incoming record (`_id`, `id`, `orgId`, `companyId`,
// each a text or {"$oid": text}) to canonical_id_text, keeping their form.
void canonicalise_record_ids(json::value& record);

// Not empty, no Unicode blank at either end, and no ASCII blank or control
// character (a NUL among them) anywhere.
bool usable_school_id(std::string_view id);

}  // namespace oak
