#include "json/array_index.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "json/json_reader.hpp"
#include "json/token_spacing.hpp"

namespace oak {
namespace {

namespace od = simdjson::ondemand;

static_assert(kArrayIndexPadding >= simdjson::SIMDJSON_PADDING);

// A string's raw text (from after its opening quote) holds an escape when a
// backslash comes before the closing quote.
bool raw_text_has_escape(const char* raw) {
  for (;; ++raw) {
    if (*raw == '"') return false;
    if (*raw == '\\') return true;
  }
}

// simdjson and the full parse read every number to the nearest double and
// agree on which lie beyond a double's range. An exponent of a thousand or
// more (either sign) the writer never writes: its value is 0 or beyond range,
// and the full parse decides which, and what it refuses.
bool has_huge_exponent(std::string_view token) {
  const std::size_t e = token.find_first_of("eE");
  if (e == std::string_view::npos) return false;
  std::size_t digits = e + 1;
  if (digits < token.size() && (token[digits] == '+' || token[digits] == '-')) ++digits;
  int exponent = 0;
  for (; digits < token.size() && token[digits] >= '0' && token[digits] <= '9'; ++digits) {
    exponent = std::min(exponent * 10 + (token[digits] - '0'), 1000);
  }
  return exponent >= 1000;
}

// Walks the whole text once with simdjson's On-Demand reader, checking every
// value as the full parse would, and notes each element's place and where the
// named members' values lie. Strings and keys without an escape are checked by
// the first pass over the text (UTF-8, control characters) and skipped; those
// with one are unescaped, which checks the escapes.
class Indexer {
 public:
  Indexer(od::document& document, std::span<const std::string_view> fields)
      : document_(document), fields_(fields), slots_(fields) {}

  // Fills `index` (its buffers reused); false when the text must be read
  // the full way.
  bool index(std::string_view text, ArrayIndex& index) {
    start(fields_, text.size(), index);
    return append(text, text.data(), index);
  }

  // Empties `index` for a text of `size` bytes indexing `fields`.
  static void start(std::span<const std::string_view> fields, std::size_t size, ArrayIndex& index) {
    index.names.assign(fields.begin(), fields.end());
    index.slots = SlotsByLength(fields);
    index.elements.clear();
    index.members.clear();
    // Room for documents of 64 bytes and more; pages of it never filled are
    // never taken.
    index.elements.reserve(size / 64);
    index.members.reserve(size / 64 * fields.size());
  }

  // Adds the elements of the array `text` (this document's) to `index`, their
  // places counted from `whole`, the start of the text the index is of.
  bool append(std::string_view text, const char* whole, ArrayIndex& index) {
    od::array array;
    if (document_.get_array().get(array)) return false;
    for (auto element_or_error : array) {
      od::value element;
      if (std::move(element_or_error).get(element)) return false;
      const char* begin = element.raw_json_token().data();
      od::json_type type;
      if (element.type().get(type)) return false;
      noted_.assign(fields_.size(), {});
      if (type == od::json_type::object) {
        if (!walk_document(element, begin, noted_.data())) return false;
      } else if (!walk(element, 2)) {
        return false;
      }
      const char* end = next_token();
      if (end == nullptr) return false;
      while (end > begin && is_json_space(end[-1])) --end;
      if (!index.elements.push_back(
              {static_cast<std::uint64_t>(begin - whole), static_cast<std::uint64_t>(end - begin)})) {
        return false;
      }
      index.members.append(noted_);
    }
    (void)text;
    // Anything after the array is refused by the full parse too.
    const char* after = nullptr;
    return document_.current_location().get(after) != simdjson::SUCCESS;
  }

 private:
  // The position of the token after the value just walked.
  const char* next_token() {
    const char* location = nullptr;
    if (document_.current_location().get(location)) return nullptr;
    return location;
  }

  // An element object: its members are walked, where the named ones' values
  // lie is noted in `slots` (one per named field).
  bool walk_document(od::value element, const char* begin, ArrayIndex::Member* slots) {
    od::object object;
    if (element.get_object().get(object)) return false;
    for (auto member_or_error : object) {
      od::field member;
      if (std::move(member_or_error).get(member)) return false;
      std::string_view key;
      if (raw_text_has_escape(member.key().raw())) {
        if (member.unescaped_key().get(key)) return false;
      } else {
        key = std::string_view(member.key().raw(), std::strchr(member.key().raw(), '"') - member.key().raw());
      }
      // Runs for every key of every document.
      const std::optional<std::size_t> slot = key.empty() ? std::nullopt : slots_.find(fields_, key);
      if (!slot) {
        if (!walk(member.value(), 3)) return false;
        continue;
      }
      const std::string_view token = member.value().raw_json_token();
      if (!walk(member.value(), 3)) return false;
      const char* end = next_token();
      if (end == nullptr) return false;
      while (end > token.data() && is_json_space(end[-1])) --end;
      const std::string_view text(token.data(), static_cast<std::size_t>(end - token.data()));
      const std::size_t offset = static_cast<std::size_t>(text.data() - begin);
      // A document of 4 GiB is beyond what the slots hold; read the full way.
      if (offset + text.size() > UINT32_MAX) return false;
      ArrayIndex::Member& noted = slots[*slot];  // a later one of a key given twice wins
      if (text.size() >= 2 && text.front() == '"' && text.find('\\') == std::string_view::npos) {
        noted = {static_cast<std::uint32_t>(offset + 1), static_cast<std::uint32_t>(text.size() - 2),
                 IndexedMember::Kind::text};
      } else {
        noted = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size()),
                 IndexedMember::Kind::json};
      }
    }
    return true;
  }

  // Checks `value`, a container at nesting level `depth` (the array is 1).
  bool walk(od::value value, std::size_t depth) {
    od::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
      case od::json_type::object: {
        if (depth > kStoredNestingLimit) return false;
        od::object object;
        if (value.get_object().get(object)) return false;
        for (auto member_or_error : object) {
          od::field member;
          if (std::move(member_or_error).get(member)) return false;
          if (raw_text_has_escape(member.key().raw())) {
            std::string_view key;
            if (member.unescaped_key().get(key)) return false;
          }
          if (!walk(member.value(), depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::array: {
        if (depth > kStoredNestingLimit) return false;
        od::array array;
        if (value.get_array().get(array)) return false;
        for (auto element_or_error : array) {
          od::value element;
          if (std::move(element_or_error).get(element)) return false;
          if (!walk(element, depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::string: {
        // Unescaping checks the escapes; a string without one needs no copy.
        const std::string_view token = value.raw_json_token();
        if (token.find('\\') == std::string_view::npos) {
          od::raw_json_string raw;
          return !value.get_raw_json_string().get(raw);
        }
        std::string_view unescaped;
        return !value.get_string().get(unescaped);
      }
      case od::json_type::number: {
        // Every number the full parse takes reads as a finite double (a
        // whole one too, past 64 bits); get_number() would not move on.
        if (has_huge_exponent(value.raw_json_token())) return false;
        double number;
        return !value.get_double().get(number);
      }
      case od::json_type::boolean: {
        bool flag;
        return !value.get_bool().get(flag);
      }
      case od::json_type::null: {
        bool null = false;
        return !value.is_null().get(null) && null;
      }
    }
    return false;
  }

  od::document& document_;
  std::span<const std::string_view> fields_;
  SlotsByLength slots_;
  std::vector<ArrayIndex::Member> noted_;  // the element's named members, while it is walked
};

}  // namespace

json::value IndexedMember::value(json::storage_ptr storage) const {
  switch (kind) {
    case Kind::absent: return json::value(nullptr, storage);
    case Kind::text: return json::value(json::string(text, storage));
    case Kind::json: break;
  }
  // The text was checked when it was indexed.
  Result<json::value> parsed = parse_json(text, {.storage = storage});
  return parsed ? std::move(*parsed) : json::value(nullptr, storage);
}

bool IndexedMember::is_string(std::string_view wanted) const {
  if (kind == Kind::text) return text == wanted;
  if (kind == Kind::absent || text.empty() || text.front() != '"') return false;
  const json::value parsed = value();
  return parsed.is_string() && parsed.get_string() == wanted;
}

bool ArrayIndex::Spans::push_back(Span span) {
  if (span.size > UINT32_MAX) return false;
  begins_.push_back(span.begin);
  sizes_.push_back(static_cast<std::uint32_t>(span.size));
  return true;
}

void ArrayIndex::Spans::clear() {
  begins_.clear();
  sizes_.clear();
}

void ArrayIndex::Spans::reserve(std::size_t count) {
  begins_.reserve(count);
  sizes_.reserve(count);
}

std::size_t ArrayIndex::Spans::memory_bytes() const {
  return size() * (sizeof(std::uint64_t) + sizeof(std::uint32_t));
}

void ArrayIndex::Members::append(std::span<const Member> members) {
  if (!wide_) {
    const bool narrow = std::all_of(members.begin(), members.end(), [](const Member& member) {
      return member.offset <= 0xFFFF && member.size <= kNarrowSizeMask;
    });
    if (narrow) {
      for (const Member& member : members) {
        narrow_.push_back(member.offset << 16 | member.size << 2 | static_cast<std::uint32_t>(member.kind));
      }
      return;
    }
    // One value beyond the narrow form: every member is held wide from now.
    wide_members_.reserve(std::max(narrow_.capacity(), narrow_.size() + members.size()));
    for (std::size_t at = 0; at < narrow_.size(); ++at) wide_members_.push_back((*this)[at]);
    wide_ = true;
    narrow_ = {};
  }
  wide_members_.insert(wide_members_.end(), members.begin(), members.end());
}

void ArrayIndex::Members::clear() {
  narrow_.clear();
  wide_members_.clear();
  wide_ = false;
}

void ArrayIndex::Members::reserve(std::size_t count) {
  if (wide_) {
    wide_members_.reserve(count);
  } else {
    narrow_.reserve(count);
  }
}

std::size_t ArrayIndex::Members::memory_bytes() const {
  return wide_ ? wide_members_.size() * sizeof(Member) : narrow_.size() * sizeof(std::uint32_t);
}

json::object ArrayIndex::named_members(std::string_view text, std::size_t element, json::storage_ptr storage) const {
  json::object named(storage);
  for (std::size_t slot = 0; slot < names.size(); ++slot) {
    const IndexedMember found = member(text, element, slot);
    if (found.kind != IndexedMember::Kind::absent) named.emplace(names[slot], found.value(storage));
  }
  return named;
}

std::optional<ArrayIndex> index_json_array(std::string_view text, std::span<const std::string_view> fields) {
  ArrayIndexer indexer(fields);
  ArrayIndex index;
  if (!indexer.index(text, index)) return std::nullopt;
  return index;
}

std::optional<ArrayIndex> index_json_array_in_pieces(char* data, std::size_t size,
                                                     std::span<const std::string_view> fields,
                                                     std::size_t piece_size) {
  const std::string_view text(data, size);
  // "},{" then a quote is never inside a string (a quote there is escaped)
  // and never in a text of another layout's white space: the end of one
  // object and the start of the next, of the array or nested deeper.
  constexpr std::string_view kBetweenObjects = "},{\"";
  od::parser parser;
  ArrayIndex index;
  Indexer::start(fields, size, index);
  std::size_t begin = 0;  // the piece's first byte: the array's own '[' or a ',' made one
  for (;;) {
    std::size_t cut = std::string_view::npos;  // the '}' the piece ends with
    if (size - begin > 2 * piece_size) cut = text.find(kBetweenObjects, begin + piece_size);
    const std::size_t end = cut == std::string_view::npos ? size : cut + 2;
    // The comma after the piece closes it as an array while it is indexed.
    if (cut != std::string_view::npos) data[cut + 1] = ']';
    const std::string_view piece(data + begin, end - begin);
    od::document document;
    const simdjson::padded_string_view padded(piece.data(), piece.size(), piece.size() + kArrayIndexPadding);
    const bool indexed = !parser.iterate(padded).get(document) && Indexer(document, fields).append(piece, data, index);
    if (begin != 0) data[begin] = ',';
    if (cut == std::string_view::npos) {
      if (indexed) return index;
      break;
    }
    // A cut inside a document leaves a piece that is no array: the text is
    // indexed whole instead, which decides.
    if (!indexed) {
      data[cut + 1] = ',';
      break;
    }
    data[cut + 1] = '[';
    begin = cut + 1;
  }
  return index_json_array(text, fields);
}

struct ArrayIndexer::Parser {
  od::parser parser;
};

ArrayIndexer::ArrayIndexer(std::span<const std::string_view> fields)
    : parser_(std::make_unique<Parser>()), fields_(fields) {}

ArrayIndexer::~ArrayIndexer() = default;

bool ArrayIndexer::index(std::string_view text, ArrayIndex& index) {
  od::document document;
  const simdjson::padded_string_view padded(text.data(), text.size(), text.size() + kArrayIndexPadding);
  if (parser_->parser.iterate(padded).get(document)) return false;
  return Indexer(document, fields_).index(text, index);
}

}  // namespace oak
