// An index of a JSON array text that builds no tree: where each element's
// text begins and ends, and, for an element that is an object, the values of
// the few members a caller names (the fields lists, filters, orderings and
// the organisation test look at). The rest of an element stays text until a
// caller parses it. The whole text is validated on the way, so an index
// exists only for a text parse_json() reads as the same array; anything the
// index cannot vouch for (a failure of any kind, a number beyond 64 bits, a
// nesting deeper than kStoredNestingLimit) gives no index, and the caller
// reads the text the full way, which then gives the exact failure or values.
//
// Thread-safe: pure functions of their input. The index refers to the text;
// the caller keeps the text alive while it uses the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

// Bytes that must be readable (of any value) after the text's end: the
// indexer reads ahead in blocks.
inline constexpr std::size_t kArrayIndexPadding = 64;

struct ArrayIndex {
  struct Span {
    std::uint64_t begin;  // offset of the element's first byte in the text
    std::uint64_t size;   // its bytes, surrounding white space left out
  };
  std::vector<Span> elements;
  // One per element, in order: for an object, an object holding the named
  // members it has, in their stored order (a key given twice keeps its last
  // value, as the full parse does); any other element as its whole value.
  json::array fields;
};

// The index of `text` (a JSON array, white space around it allowed), whose
// buffer holds kArrayIndexPadding more readable bytes; the field values live
// in `storage`. Nothing when the text must be read the full way.
std::optional<ArrayIndex> index_json_array(std::string_view text, std::span<const std::string_view> fields,
                                           json::storage_ptr storage = {});

}  // namespace oak
