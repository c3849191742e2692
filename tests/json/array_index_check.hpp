// The property the collection indexer must hold against the full parse,
// shared by the unit tests and the fuzz target: whenever it gives an index,
// the full parse reads the same text as an array of as many elements, each
// element's text parses to that element, its indexed members are the
// element's named members (none when it is not an object), and every member
// rule reads them from the index as from the value.
#pragma once

#include <bit>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "json/array_index.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"
#include "json/member_readers.hpp"

namespace oak::testing {

inline constexpr std::string_view kCheckedFields[] = {"_id", "orgId", "companyId", "status", "lastName"};

// The named members of `element` (none when it is not an object).
inline json::object named_members(const json::value& element) {
  json::object named;
  const json::object* object = element.if_object();
  if (object == nullptr) return named;
  for (const auto& member : *object) {
    for (std::string_view field : kCheckedFields) {
      if (member.key() == field) named.emplace(member.key(), member.value());
    }
  }
  return named;
}

// The first field whose member rules read differently from the value and
// from the index; empty when none does.
inline std::string reader_mismatch(const json::value& element, const IndexedMembers& indexed) {
  const ValueMembers value(element);
  if (value.is_object() != indexed.is_object()) return "is_object";
  auto bits = [](std::optional<double> number) {
    return number ? std::optional(std::bit_cast<std::uint64_t>(*number)) : std::nullopt;
  };
  for (std::string_view field : kCheckedFields) {
    if (value.has(field) != indexed.has(field) || value.text(field) != indexed.text(field) ||
        bits(value.number(field)) != bits(indexed.number(field)) || value.integer(field) != indexed.integer(field) ||
        value.id(field) != indexed.id(field) || value.flag(field) != indexed.flag(field)) {
      return std::string(field);
    }
  }
  return {};
}

struct IndexCheck {
  bool indexed = false;
  // Empty when the property holds, else what broke it.
  std::string broken;
};

inline IndexCheck check_index_against_full_parse(std::string_view text) {
  // The indexer reads ahead of the text's end.
  std::string buffer(text);
  buffer.append(kArrayIndexPadding, '\0');
  const auto index = index_json_array(std::string_view(buffer.data(), text.size()), kCheckedFields);
  IndexCheck check;
  check.indexed = index.has_value();
  if (!index) return check;
  const auto full = parse_json(text);
  if (!full) return {true, "indexed a text the full parse refuses: " + full.error()};
  if (!full->is_array()) return {true, "indexed a text that is not an array"};
  const json::array& elements = full->get_array();
  if (elements.size() != index->elements.size() ||
      index->members.size() != elements.size() * std::size(kCheckedFields)) {
    return {true, "element counts differ"};
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const auto& span = index->elements[i];
    const std::string_view element_text = text.substr(span.begin, span.size);
    const auto element = parse_json(element_text);
    if (!element || *element != elements[i]) return {true, "element text differs: " + std::string(element_text)};
    const json::object indexed = index->named_members(text, i);
    if (indexed != named_members(elements[i])) return {true, "named fields differ: " + to_compact_json(indexed)};
    const std::string mismatch = reader_mismatch(elements[i], IndexedMembers(*index, text, i));
    if (!mismatch.empty()) return {true, "member rules read `" + mismatch + "` differently: " + std::string(element_text)};
  }
  return check;
}

}  // namespace oak::testing
