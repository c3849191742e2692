// An index of a JSON array text that builds no tree: where each element's
// text begins and ends, and, for an element that is an object, where the
// values of the few members a caller names lie (the fields lists, filters,
// orderings and the organisation test look at). Nothing of an element is
// copied: a named member is a view of the text, made a value only when a
// caller asks. The whole text is validated on the way, so an index exists
// only for a text parse_json() reads as the same array; anything the index
// cannot vouch for (a failure of any kind, a number beyond 64 bits, a nesting
// deeper than kStoredNestingLimit) gives no index, and the caller reads the
// text the full way, which then gives the exact failure or values.
//
// Thread-safe: pure functions of their input. The index refers to the text;
// the caller keeps the text alive while it uses the index.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace oak {

// Bytes that must be readable (of any value) after the text's end: the
// indexer reads ahead in blocks.
inline constexpr std::size_t kArrayIndexPadding = 64;

// One named member of one element, as the text holds it.
struct IndexedMember {
  enum class Kind : std::uint8_t {
    absent,  // the element has no such member (or is not an object)
    text,    // a string without escapes: `text` is its characters
    json,    // any other value: `text` is its JSON text
  };
  Kind kind = Kind::absent;
  std::string_view text;

  // The member as a value (null when absent).
  json::value value(json::storage_ptr storage = {}) const;
  // True when the member is a string equal to `wanted`.
  bool is_string(std::string_view wanted) const;
};

// Whether two texts of `size` bytes are the same. A name of a few bytes is
// compared as two (overlapping) words the compiler keeps inline; memcmp is a
// call, and names are compared for every key of every document indexed and
// every member a rule reads.
inline bool same_short_bytes(const char* a, const char* b, std::size_t size) {
  const auto word = [](const char* at, auto type) {
    decltype(type) value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  if (size > 16) return std::memcmp(a, b, size) == 0;
  if (size >= 8) {
    return word(a, std::uint64_t{}) == word(b, std::uint64_t{}) &&
           word(a + size - 8, std::uint64_t{}) == word(b + size - 8, std::uint64_t{});
  }
  if (size >= 4) {
    return word(a, std::uint32_t{}) == word(b, std::uint32_t{}) &&
           word(a + size - 4, std::uint32_t{}) == word(b + size - 4, std::uint32_t{});
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Where each of a short list of names lies in it, by length: finding a name
// compares it only with the names of its length, rarely more than one.
// Names of 64 bytes and more, and any past the 64th, are compared one by one.
class SlotsByLength {
 public:
  SlotsByLength() = default;
  explicit SlotsByLength(std::span<const std::string_view> names) {
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      if (slot < 64 && names[slot].size() < by_length_.size()) {
        by_length_[names[slot].size()] |= std::uint64_t{1} << slot;
      } else {
        others_ = true;
      }
    }
  }

  // The slot of `name` in `names` (the list this was made of).
  template <class Names>
  std::optional<std::size_t> find(const Names& names, std::string_view name) const {
    if (name.size() < by_length_.size()) {
      for (std::uint64_t slots = by_length_[name.size()]; slots != 0; slots &= slots - 1) {
        const auto slot = static_cast<std::size_t>(std::countr_zero(slots));
        // Of the same length: only the bytes are compared.
        if (same_short_bytes(std::string_view(names[slot]).data(), name.data(), name.size())) return slot;
      }
    }
    if (!others_) return std::nullopt;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      if (names[slot] == name) return slot;
    }
    return std::nullopt;
  }

 private:
  std::array<std::uint64_t, 64> by_length_{};  // bit s of entry n: name s has n bytes
  bool others_ = false;
};

struct ArrayIndex {
  struct Span {
    std::uint64_t begin;  // offset of the element's first byte in the text
    std::uint64_t size;   // its bytes, surrounding white space left out
  };
  // Where a named member's value lies in its element (a key given twice:
  // the last, as the full parse keeps).
  struct Member {
    std::uint32_t offset = 0;  // from the element's first byte
    std::uint32_t size = 0;
    IndexedMember::Kind kind = IndexedMember::Kind::absent;
  };

  // The elements' places, 12 bytes each: an index of a large collection is
  // a small part of its text.
  class Spans {
   public:
    std::size_t size() const { return sizes_.size(); }
    bool empty() const { return sizes_.empty(); }
    Span operator[](std::size_t element) const { return {begins_[element], sizes_[element]}; }
    Span back() const { return (*this)[size() - 1]; }
    // False for an element of 4 GiB or more, which the index does not hold.
    bool push_back(Span span);
    void clear();
    void reserve(std::size_t count);
    std::size_t memory_bytes() const;

   private:
    std::vector<std::uint64_t> begins_;
    std::vector<std::uint32_t> sizes_;
  };

  // The named members of every element, element by element: 4 bytes each
  // while every value lies in the first 64 KiB of its element and is under
  // 16 KiB (the store's documents), else all as Member.
  class Members {
   public:
    std::size_t size() const { return wide_ ? wide_members_.size() : narrow_.size(); }
    Member operator[](std::size_t at) const {
      if (wide_) return wide_members_[at];
      const std::uint32_t word = narrow_[at];
      return {word >> 16, (word >> 2) & kNarrowSizeMask, static_cast<IndexedMember::Kind>(word & 3)};
    }
    void append(std::span<const Member> members);
    void clear();
    void reserve(std::size_t count);
    std::size_t memory_bytes() const;

   private:
    static constexpr std::uint32_t kNarrowSizeMask = (1u << 14) - 1;
    std::vector<std::uint32_t> narrow_;  // offset << 16 | size << 2 | kind
    std::vector<Member> wide_members_;
    bool wide_ = false;
  };

  std::vector<std::string> names;  // the named members, in slot order
  SlotsByLength slots;             // of `names`
  Spans elements;
  Members members;  // names.size() per element, element by element

  // The slot of `name`, or nothing when it is not indexed. These two are
  // inline: rules run on an index call them for every member they read.
  std::optional<std::size_t> slot_of(std::string_view name) const { return slots.find(names, name); }
  // Member `slot` of element `element` of `text` (the indexed text).
  IndexedMember member(std::string_view text, std::size_t element, std::size_t slot) const {
    const Member noted = members[element * names.size() + slot];
    if (noted.kind == IndexedMember::Kind::absent) return {};
    return {noted.kind, text.substr(elements[element].begin + noted.offset, noted.size)};
  }
  // The named members element `element` has, as one object in slot order.
  json::object named_members(std::string_view text, std::size_t element, json::storage_ptr storage = {}) const;
  // The memory the index's entries fill (room reserved and never filled is
  // never taken from the system).
  std::size_t memory_bytes() const { return elements.memory_bytes() + members.memory_bytes(); }
};

// The index of `text` (a JSON array, white space around it allowed), whose
// buffer holds kArrayIndexPadding more readable bytes. Nothing when the text
// must be read the full way.
std::optional<ArrayIndex> index_json_array(std::string_view text, std::span<const std::string_view> fields);

// The same for a text of its caller's, indexed in pieces of about
// `piece_size` bytes, each as it is parsed: the parser's structural index of
// a piece is walked while it is fresh, and never more than a piece's is held.
// The text is written to while it is indexed (a comma between two pieces is
// made a bracket for a moment) and is as it was when this returns; nothing
// else may read it meanwhile. Gives what index_json_array() gives.
inline constexpr std::size_t kArrayIndexPieceSize = 1 << 20;
std::optional<ArrayIndex> index_json_array_in_pieces(char* text, std::size_t size,
                                                     std::span<const std::string_view> fields,
                                                     std::size_t piece_size = kArrayIndexPieceSize);

// The same for many small arrays (the arrays inside documents), with one
// parser and one index whose buffers serve every text in turn.
class ArrayIndexer {
 public:
  // `fields` must outlive the indexer.
  explicit ArrayIndexer(std::span<const std::string_view> fields);
  ArrayIndexer(const ArrayIndexer&) = delete;
  ArrayIndexer& operator=(const ArrayIndexer&) = delete;
  ~ArrayIndexer();

  // As index_json_array(), into `index`; false when the text must be read
  // the full way (`index` is then of no use). A text inside an indexed one
  // has the padding its buffer has at the end.
  bool index(std::string_view text, ArrayIndex& index);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
  std::span<const std::string_view> fields_;
};

}  // namespace oak
