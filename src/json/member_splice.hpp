// An object's stored text with a few members set, written without making the
// object a value: what `object[name] = value` on its parse, then written by
// write_json(), gives, for a text the store wrote. A member the object holds
// is replaced where it lies (a key given twice: at its last place, which the
// full parse reads as the same object), a new one goes last. The rest of the
// text is copied as it stands, so a number or string keeps its stored form.
// Thread-safe: a pure function of its input.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "json/array_index.hpp"

namespace oak {

struct MemberToSet {
  std::string_view name;
  // The member as the index found it in the object's text (a view into that
  // text), or absent.
  IndexedMember stored;
  // The member's new value as compact JSON text.
  std::string_view value_text;
};

// Appends `object_text` (the text of one JSON object, as an index spans it)
// to `out` with `members` set, the new ones appended in the order given.
void append_with_members_set(std::string& out, std::string_view object_text, std::span<const MemberToSet> members);

}  // namespace oak
