// Whose record holds an id, for the writes that bring records in from outside
// the school's own commands: the local import, the backup restore and the
// pull. A record is its school's by its school and `_id` together, and an id
// is compared as an id, as the commands read one: a text and {"$oid": text}
// are the same id. An incoming record is written only as a record of its own
// school, over that school's record with the same id or beside the others,
// never under an id that another school's record, or one of the whole device,
// holds. Thread-safe: values and pure functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"

namespace oak {

// Why a record is passed over when the id it would take is held by a record
// of no school: the device's own currency list, which every school without a
// list of its own reads, is never replaced from outside.
inline constexpr std::string_view kHeldByTheDevice = "a record of the whole device holds this _id";

// The key an id is compared by: an id (a text, or {"$oid": text}) by its
// canonical_id_text (an ObjectId's digits in either case are one id), any
// other value by its compact JSON, so 7 and 7.0 differ and neither is the id
// "7".
std::string id_compare_key(const json::value& id);

// The school a document of `collection` is: in `orgs` the one whose `_id` it
// carries (none when its `orgId` names another); elsewhere its `orgId` (text or {"$oid"}), or without one its
// `companyId` text; read as canonical_id_text. None for a record of no school.
std::optional<std::string> document_school(std::string_view collection, const json::value& document);

// Whether `document` is the school's own record: document_school is `org_id`.
bool names_school(std::string_view collection, const json::value& document, std::string_view org_id);

// A currency record naming no school: the device's own list.
bool is_device_wide(std::string_view collection, const json::value& document);

// The stored records of one collection by id (`_id`, else `id`), with the
// school each belongs to.
class IdHolders {
 public:
  IdHolders(std::string_view collection, const json::array& documents);

  // The position of `school`'s first record with `id`, when it has one.
  std::optional<std::size_t> own(std::string_view school, const json::value& id) const;
  // Why `school` may not take `id`: another school's record holds it, or a
  // record of no school does. None when it is free or the school's own.
  std::optional<std::string_view> refusal(std::string_view school, const json::value& id) const;
  // `school`'s record with `id` now stands at `position`.
  void add(std::string_view school, const json::value& id, std::size_t position);

 private:
  struct Holder {
    std::optional<std::string> school;
    std::size_t position;
  };
  std::unordered_map<std::string, std::vector<Holder>> holders_;
};

}  // namespace oak
