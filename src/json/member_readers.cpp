/*
 * Answers questions about a document's members, either from a parsed object or from the text spans
 * an index recorded. The value side passes each question to the shared member rules once it knows
 * there is an object. The indexed side looks the member up, then decides from its kind and text,
 * and parses that text only when it must. Numbers in text go through Boost's own parser with a
 * handler that accepts nothing but a number, so both sides arrive at the same value.
 */
#include "json/member_readers.hpp"

#include <boost/json/basic_parser_impl.hpp>

#include <cassert>
#include <variant>

#include "json/json_members.hpp"
#include "json/json_reader.hpp"

namespace oak {
namespace {

// A number as Boost's parser reads it: the full parse's own kind and value,
// so a sum over indexed members is bit for bit the sum over values.
using ParsedNumber = std::variant<std::monostate, std::int64_t, std::uint64_t, double>;

// Handler for Boost's event parser that keeps a single number. Any string, container, literal or
// comment ends the parse with an error, so no tree is built.
class NumberCatcher {
 public:
  // Boost's parser takes its size limits from the handler. Zero is enough here, since objects,
  // arrays, keys and strings are refused anyway.
  static constexpr std::size_t max_object_size = 0;
  static constexpr std::size_t max_array_size = 0;
  static constexpr std::size_t max_key_size = 0;
  static constexpr std::size_t max_string_size = 0;
  using error_code = boost::system::error_code;

  ParsedNumber number;
  std::string parts;  // the number's text so far

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_array_begin(error_code& error) { return refuse(error); }
  bool on_array_end(std::size_t, error_code& error) { return refuse(error); }
  bool on_object_begin(error_code& error) { return refuse(error); }
  bool on_object_end(std::size_t, error_code& error) { return refuse(error); }
  bool on_string_part(json::string_view, std::size_t, error_code& error) { return refuse(error); }
  bool on_string(json::string_view, std::size_t, error_code& error) { return refuse(error); }
  bool on_key_part(json::string_view, std::size_t, error_code& error) { return refuse(error); }
  bool on_key(json::string_view, std::size_t, error_code& error) { return refuse(error); }
  // on_double() receives just the last part of the text, so the parts before it are gathered here
  // for the exact conversion.
  bool on_number_part(json::string_view part, error_code&) {
    parts.append(part.data(), part.size());
    return true;
  }
  bool on_int64(std::int64_t value, json::string_view, error_code&) { return keep(value); }
  bool on_uint64(std::uint64_t value, json::string_view, error_code&) { return keep(value); }
  bool on_double(double parsed, json::string_view last_part, error_code& error) {
    // As the full parse reads a fraction.
    const std::optional<double> value = json_number_double(parts, last_part, parsed);
    return value ? keep(*value) : refuse(error);
  }
  bool on_bool(bool, error_code& error) { return refuse(error); }
  bool on_null(error_code& error) { return refuse(error); }
  bool on_comment_part(json::string_view, error_code& error) { return refuse(error); }
  bool on_comment(json::string_view, error_code& error) { return refuse(error); }

 private:
  // Boost expects a handler that returns false to have set the error as well.
  static bool refuse(error_code& error) {
    error = json::error::syntax;
    return false;
  }
  template <class Number>
  bool keep(Number value) {
    number = value;
    return true;
  }
};

// Gives the empty variant unless the token is a number. The first-character test turns away
// strings, literals and leading blanks before the parser is touched.
ParsedNumber parse_number(std::string_view token) {
  if (token.empty() || !(token.front() == '-' || (token.front() >= '0' && token.front() <= '9'))) return {};
  // One parser per thread is reused from call to call, so no lock is needed.
  thread_local json::basic_parser<NumberCatcher> parser(json::parse_options{});
  parser.reset();
  // reset() restores the parser's state but not the handler's, so a number or text left by the
  // last token must be cleared by hand.
  parser.handler().number = {};
  parser.handler().parts.clear();
  boost::system::error_code error;
  // The false says no more input follows; otherwise 12 would stay open, waiting for further
  // digits. A token such as `1 2` stops early, and the count of bytes used gives it away.
  const std::size_t used = parser.write_some(false, token.data(), token.size(), error);
  if (error || !parser.done() || used != token.size()) return {};
  return parser.handler().number;
}

// Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992. The empty variant
// gives none.
std::optional<double> as_double(const ParsedNumber& number) {
  if (const auto* value = std::get_if<std::int64_t>(&number)) return static_cast<double>(*value);
  if (const auto* value = std::get_if<std::uint64_t>(&number)) return static_cast<double>(*value);
  if (const auto* value = std::get_if<double>(&number)) return *value;
  return std::nullopt;
}

}  // namespace

std::optional<double> json_number_text_value(std::string_view token) { return as_double(parse_number(token)); }

std::optional<std::string_view> ValueMembers::text(std::string_view key) const {
  return object_ != nullptr ? text_member(*object_, key) : std::nullopt;
}

std::optional<double> ValueMembers::number(std::string_view key) const {
  return object_ != nullptr ? number_member(*object_, key) : std::nullopt;
}

std::optional<std::int64_t> ValueMembers::integer(std::string_view key) const {
  return object_ != nullptr ? integer_member(*object_, key) : std::nullopt;
}

std::optional<std::string> ValueMembers::id(std::string_view key) const {
  return object_ != nullptr ? id_member(*object_, key) : std::nullopt;
}

bool ValueMembers::flag(std::string_view key) const { return object_ != nullptr && flag_member(*object_, key); }

bool ValueMembers::non_empty_array(std::string_view key) const {
  const json::value* member = object_ != nullptr ? object_->if_contains(key) : nullptr;
  return member != nullptr && member->is_array() && !member->get_array().empty();
}

// Looks at the first byte of the element's span alone; nothing is parsed.
bool IndexedMembers::is_object() const {
  const ArrayIndex::Span& span = index_.elements[element_];
  return span.size > 0 && text_[span.begin] == '{';
}

IndexedMember IndexedMembers::member(std::string_view key) const {
  const std::optional<std::size_t> slot = index_.slot_of(key);
  assert(slot && "a member read from an index must be indexed");
  if (!slot) return {};
  return index_.member(text_, element_, *slot);
}

// A plain text is returned as a view into the indexed text. One of kind json that starts with a
// quote needs unescaping, so it is parsed and its result stored in the reader. A forward_list
// never moves its nodes, so views given out earlier stay valid as more texts are added.
std::optional<std::string_view> IndexedMembers::text(std::string_view key) const {
  const IndexedMember found = member(key);
  if (found.kind == IndexedMember::Kind::text) return found.text;
  if (found.kind == IndexedMember::Kind::absent || found.text.empty() || found.text.front() != '"') return std::nullopt;
  const json::value parsed = found.value();
  if (!parsed.is_string()) return std::nullopt;
  return unescaped_.emplace_front(parsed.get_string());
}

std::optional<double> IndexedMembers::number(std::string_view key) const {
  const IndexedMember found = member(key);
  if (found.kind != IndexedMember::Kind::json) return std::nullopt;
  return json_number_text_value(found.text);
}

// A number written as 5.0 parses as a double and gives none, as does 9223372036854775808, one
// above the signed range. The bound on the unsigned case keeps the cast from changing the value.
std::optional<std::int64_t> IndexedMembers::integer(std::string_view key) const {
  const IndexedMember found = member(key);
  if (found.kind != IndexedMember::Kind::json) return std::nullopt;
  const ParsedNumber number = parse_number(found.text);
  if (const auto* value = std::get_if<std::int64_t>(&number)) return *value;
  // The reader keeps integers above the signed range as unsigned ones.
  if (const auto* value = std::get_if<std::uint64_t>(&number); value && *value <= std::uint64_t(INT64_MAX)) {
    return static_cast<std::int64_t>(*value);
  }
  return std::nullopt;
}

// A plain text is the id as it stands; whatever else is present is parsed, and id_value() decides.
std::optional<std::string> IndexedMembers::id(std::string_view key) const {
  const IndexedMember found = member(key);
  if (found.kind == IndexedMember::Kind::text) return std::string(found.text);
  if (found.kind == IndexedMember::Kind::absent) return std::nullopt;
  return id_value(found.value());
}

// A string holding the word true has kind text, so it does not count as set.
bool IndexedMembers::flag(std::string_view key) const {
  const IndexedMember found = member(key);
  return found.kind == IndexedMember::Kind::json && found.text == "true";
}

bool IndexedMembers::non_empty_array(std::string_view key) const {
  const IndexedMember found = member(key);
  if (found.kind != IndexedMember::Kind::json || !found.text.starts_with('[')) return false;
  // The index vouches for the text: past the bracket and any blanks, an
  // element begins unless the array closes.
  const std::size_t next = found.text.find_first_not_of(" \t\n\r", 1);
  // For `[ ]` the first non-blank after the bracket is the closing one, giving false; for `[0]` it
  // is the 0, giving true.
  return next != std::string_view::npos && found.text[next] != ']';
}

}  // namespace oak
