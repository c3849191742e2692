/*
 * Everything here rests on one shape test for ObjectId texts and one rewrite of a text that passes
 * it. The reader of command members and the in-place rewrite of records both go through that
 * rewrite, so they spell an id alike; the school id check stands apart.
 */
#include "sync/engine/incoming_ids.hpp"

#include <algorithm>

#include "json/json_members.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::size_t kObjectIdDigits = 24;
constexpr std::string_view kIncomingIdMembers[] = {"_id", "id", "orgId", "companyId"};

bool is_hex_digit(char c) {
  const char lower = ascii_lower(c);
  return (c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'f');
}

void canonicalise_text(json::value& value) {
  if (!value.is_string() || !spells_object_id(value.get_string())) return;
  value = canonical_id_text(value.get_string());
}

}  // namespace

bool spells_object_id(std::string_view text) {
  // std::all_of holds for an empty text, so the length test is what turns that away.
  return text.size() == kObjectIdDigits && std::all_of(text.begin(), text.end(), is_hex_digit);
}

std::string canonical_id_text(std::string_view text) {
  return spells_object_id(text) ? ascii_lowered(text) : std::string(text);
}

std::optional<std::string> given_id_member(const json::object& input, std::string_view key) {
  const std::optional<std::string> id = id_member(input, key);
  if (!id) return std::nullopt;
  // Trimmed before the shape test: 24 digits and a blank make 25 characters, which would keep
  // their case.
  const std::string trimmed = trim_if_valid_utf8(*id);
  if (trimmed.empty()) return std::nullopt;
  return canonical_id_text(trimmed);
}

void canonicalise_record_ids(json::value& record) {
  json::object* object = record.if_object();
  if (object == nullptr) return;
  for (std::string_view member : kIncomingIdMembers) {
    json::value* id = object->if_contains(member);
    if (id == nullptr) continue;
    if (json::object* wrapped = id->if_object()) {
      // An object without `$oid` stays untouched.
      if (json::value* oid = wrapped->if_contains("$oid")) canonicalise_text(*oid);
    } else {
      canonicalise_text(*id);
    }
  }
}

bool usable_school_id(std::string_view id) {
  if (id.empty() || trimmed(id).size() != id.size()) return false;
  // Unicode blanks at either end; ASCII blanks and control characters (NUL
  // among them) anywhere.
  return std::none_of(id.begin(), id.end(), [](char c) {
    // Where char is signed, 0xC3 (the first byte of "é") is -61 and would pass as <= 0x20 without
    // the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace oak
