#include "json/array_index.hpp"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "json/json_reader.hpp"

namespace oak {
namespace {

namespace od = simdjson::ondemand;

static_assert(kArrayIndexPadding >= simdjson::SIMDJSON_PADDING);

json::parse_options stored_limits() {
  json::parse_options options;
  options.max_depth = kStoredNestingLimit;
  return options;
}

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A string's raw text (from after its opening quote) holds an escape when a
// backslash comes before the closing quote.
bool raw_text_has_escape(const char* raw) {
  for (;; ++raw) {
    if (*raw == '"') return false;
    if (*raw == '\\') return true;
  }
}

// The full parse refuses some written exponents past a double's range that
// simdjson reads as a finite value (0e400 is zero to it); such a rare text
// is left to the full parse.
bool has_large_exponent(std::string_view token) {
  const std::size_t e = token.find_first_of("eE");
  if (e == std::string_view::npos) return false;
  std::size_t digits = e + 1;
  if (digits < token.size() && (token[digits] == '+' || token[digits] == '-')) {
    if (token[digits] == '-') return false;
    ++digits;
  }
  int exponent = 0;
  for (; digits < token.size() && token[digits] >= '0' && token[digits] <= '9'; ++digits) {
    exponent = std::min(exponent * 10 + (token[digits] - '0'), 1000);
  }
  return exponent > 300;
}

// Walks the whole text once with simdjson's On-Demand reader, checking every
// value as the full parse would, and notes each element's place and the named
// members' text. Strings and keys without an escape are checked by the first
// pass over the text (UTF-8, control characters) and skipped; those with one
// are unescaped, which checks the escapes.
class Indexer {
 public:
  Indexer(od::document& document, std::span<const std::string_view> fields, json::storage_ptr storage)
      : document_(document), fields_(fields), storage_(storage), parser_(storage, stored_limits()) {}

  std::optional<ArrayIndex> index(std::string_view text) {
    od::array array;
    if (document_.get_array().get(array)) return std::nullopt;
    ArrayIndex index{{}, json::array(storage_)};
    // Room for documents of 64 bytes and more; pages of it never filled are
    // never taken.
    index.elements.reserve(text.size() / 64);
    index.fields.reserve(text.size() / 64);
    for (auto element_or_error : array) {
      od::value element;
      if (std::move(element_or_error).get(element)) return std::nullopt;
      const char* begin = element.raw_json_token().data();
      od::json_type type;
      if (element.type().get(type)) return std::nullopt;
      json::value entry(storage_);
      if (type == od::json_type::object) {
        if (!walk_document(element, entry)) return std::nullopt;
      } else if (!walk(element, 2)) {
        return std::nullopt;
      }
      const char* end = next_token();
      if (end == nullptr) return std::nullopt;
      while (end > begin && is_json_space(end[-1])) --end;
      const std::size_t size = static_cast<std::size_t>(end - begin);
      index.elements.push_back({static_cast<std::uint64_t>(begin - text.data()), size});
      // An element that is not an object is its own entry.
      if (type != od::json_type::object) {
        auto whole = parse_small({begin, size});
        if (!whole) return std::nullopt;
        entry = std::move(*whole);
      }
      index.fields.push_back(std::move(entry));
    }
    // Anything after the array is refused by the full parse too.
    const char* after = nullptr;
    if (!document_.current_location().get(after)) return std::nullopt;
    return index;
  }

 private:
  // The position of the token after the value just walked.
  const char* next_token() {
    const char* location = nullptr;
    if (document_.current_location().get(location)) return nullptr;
    return location;
  }

  // An element object: its members are walked, the named ones noted. Their
  // values are plain texts nearly always, taken as they stand; any other
  // value, or a key given twice, has the noted members parsed as one object.
  bool walk_document(od::value element, json::value& entry) {
    od::object object;
    if (element.get_object().get(object)) return false;
    bool parse_noted = false;
    plain_.clear();
    members_.assign("{");
    for (auto member_or_error : object) {
      od::field member;
      if (std::move(member_or_error).get(member)) return false;
      std::string_view key;
      if (raw_text_has_escape(member.key().raw())) {
        if (member.unescaped_key().get(key)) return false;
      } else {
        key = std::string_view(member.key().raw(), std::strchr(member.key().raw(), '"') - member.key().raw());
      }
      if (!is_named(key)) {
        if (!walk(member.value(), 3)) return false;
        continue;
      }
      const std::string_view token = member.value().raw_json_token();
      if (!walk(member.value(), 3)) return false;
      const char* end = next_token();
      if (end == nullptr) return false;
      while (end > token.data() && is_json_space(end[-1])) --end;
      const std::string_view text(token.data(), static_cast<std::size_t>(end - token.data()));
      if (members_.size() > 1) members_ += ',';
      members_ += '"';
      members_.append(key);  // a named field is plain text
      members_ += "\":";
      members_.append(text);
      if (parse_noted) continue;
      const bool given_before = std::any_of(plain_.begin(), plain_.end(), [&](const auto& m) { return m.first == key; });
      if (text.size() >= 2 && text.front() == '"' && text.find('\\') == std::string_view::npos && !given_before) {
        plain_.emplace_back(key, text.substr(1, text.size() - 2));
      } else {
        parse_noted = true;
      }
    }
    members_ += '}';
    if (!parse_noted) {
      // Made at its final size: a read holds one such object per document.
      json::object& named = entry.emplace_object();
      named.reserve(plain_.size());
      for (const auto& [name, text] : plain_) named.emplace(name, text);
      return true;
    }
    auto parsed = parse_small(members_);
    if (!parsed) return false;
    entry = std::move(*parsed);
    return true;
  }

  bool is_named(std::string_view key) const {
    for (std::string_view field : fields_) {
      if (field == key) return true;
    }
    return false;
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
        if (has_large_exponent(value.raw_json_token())) return false;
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

  std::optional<json::value> parse_small(std::string_view text) {
    boost::system::error_code error;
    parser_.reset(storage_);
    parser_.write(text.data(), text.size(), error);
    if (error) return std::nullopt;
    return parser_.release();
  }

  od::document& document_;
  std::span<const std::string_view> fields_;
  json::storage_ptr storage_;
  json::parser parser_;
  std::string members_;
  std::vector<std::pair<std::string_view, std::string_view>> plain_;
};

}  // namespace

std::optional<ArrayIndex> index_json_array(std::string_view text, std::span<const std::string_view> fields,
                                           json::storage_ptr storage) {
  od::parser parser;
  od::document document;
  const simdjson::padded_string_view padded(text.data(), text.size(), text.size() + kArrayIndexPadding);
  if (parser.iterate(padded).get(document)) return std::nullopt;
  return Indexer(document, fields, std::move(storage)).index(text);
}

}  // namespace oak
