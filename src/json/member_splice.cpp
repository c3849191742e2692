#include "json/member_splice.hpp"

#include <cassert>
#include <cstddef>
#include <optional>

#include "json/json_writer.hpp"
#include "json/token_spacing.hpp"

namespace oak {
namespace {

struct Replacement {
  std::size_t begin;  // of the stored value in the object's text
  std::size_t end;
  std::string_view value_text;
};

// Where the stored value lies, its quotes included for a plain text (the
// index gives a plain text's characters only).
Replacement replacement_of(std::string_view object_text, const MemberToSet& member) {
  std::size_t begin = static_cast<std::size_t>(member.stored.text.data() - object_text.data());
  std::size_t end = begin + member.stored.text.size();
  if (member.stored.kind == IndexedMember::Kind::text) {
    --begin;
    ++end;
  }
  assert(end <= object_text.size());
  return {begin, end, member.value_text};
}

// An object holds members when anything but white space lies between its braces.
bool holds_members(std::string_view object_text) {
  std::size_t last = object_text.size() - 1;  // the closing brace
  while (last > 1 && is_json_space(object_text[last - 1])) --last;
  return last > 1;
}

}  // namespace

void append_with_members_set(std::string& out, std::string_view object_text, std::span<const MemberToSet> members) {
  // The stored ones in text order (a handful: the next one is looked for
  // each time), each copied up to and replaced.
  std::size_t copied = 0;
  for (;;) {
    std::optional<Replacement> next;
    for (const MemberToSet& member : members) {
      if (member.stored.kind == IndexedMember::Kind::absent) continue;
      const Replacement candidate = replacement_of(object_text, member);
      if (candidate.begin >= copied && (!next || candidate.begin < next->begin)) next = candidate;
    }
    if (!next) break;
    out.append(object_text.substr(copied, next->begin - copied));
    out.append(next->value_text);
    copied = next->end;
  }
  const std::size_t closing = object_text.size() - 1;
  out.append(object_text.substr(copied, closing - copied));
  bool has_members = holds_members(object_text);
  for (const MemberToSet& member : members) {
    if (member.stored.kind != IndexedMember::Kind::absent) continue;
    if (has_members) out += ',';
    append_json_string(out, member.name);
    out += ':';
    out.append(member.value_text);
    has_members = true;
  }
  out += '}';
}

}  // namespace oak
