/*
 * Parses JSON text by driving Boost's basic_parser with ValueBuilder, a handler that puts the
 * values together on a value_stack. The handler can stop the parse for a reason of its own, which
 * it keeps as a Refusal beside Boost's error code; parse_json() turns either into a message.
 * parse_json_elements() reuses one parser for many texts, so parser and handler must both be reset
 * before each one. The nesting checks at the end work on finished values, not on text.
 */
#include "json/json_reader.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <cmath>
#include <vector>

#include "platform/decimal_text.hpp"

namespace oak {
namespace {

std::optional<double> number_of_text(std::string_view number_text, double parsed) {
  // The parser makes a whole number of the digits, exact below 2^53, and
  // divides it by a power of ten, exact up to 10^22: one rounding, the nearest.
  int digits = 0;
  for (char c : number_text) {
    if (c >= '0' && c <= '9') {
      // Leading zeros count as well, so 0.05 has three digits; overcounting only sends a number to
      // the full reading sooner.
      ++digits;
    } else if (c == 'e' || c == 'E') {
      return json_number_double(number_text);
    }
  }
  // Fifteen digits stay below 10^15 and so below 2^53, about 9.007 * 10^15; sixteen may not. So
  // 12.75 keeps the parser's value, and 0.1234567890123456 with its 17 digits is read again from
  // its text.
  if (digits > 15) return json_number_double(number_text);
  return parsed;
}

// Why the handler stopped the parse. The error code cannot say it, since refuse() sets the same
// one for both reasons.
enum class Refusal { none, number_out_of_range, duplicate_key };

// Builds the value as Boost's own parser does, and refuses what the system
// does not store: numbers beyond a double and, when asked, a key given twice.
// A fractional number is the double its text stands for (json_number_double),
// not Boost's own approximation of it.
class ValueBuilder {
 public:
  // basic_parser requires these four limits of its handler and fails on a text that exceeds them.
  static constexpr std::size_t max_object_size = json::object::max_size();
  static constexpr std::size_t max_array_size = json::array::max_size();
  static constexpr std::size_t max_key_size = json::string::max_size();
  static constexpr std::size_t max_string_size = json::string::max_size();

  using error_code = boost::system::error_code;

  ValueBuilder(json::storage_ptr storage, DuplicateKeys duplicate_keys)
      : refuse_duplicates_(duplicate_keys == DuplicateKeys::refused) {
    // The stack needs this reset() before the first push; it also sets the storage the finished
    // value will use.
    stack_.reset(std::move(storage));
  }

  // Call it only after a text parsed without error, when the stack holds exactly one complete
  // value.
  json::value release() { return stack_.release(); }
  // Ready for the next text, its values in `storage`.
  void reset(json::storage_ptr storage) {
    stack_.reset(std::move(storage));
    open_keys_.clear();
    key_.clear();
    number_.clear();
    refusal_ = Refusal::none;
  }
  Refusal refusal() const { return refusal_; }
  // Meaningful only after Refusal::duplicate_key: on_key() then returns before clearing key_,
  // which still holds the whole name.
  const std::string& duplicate() const { return key_; }

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_array_begin(error_code&) { return true; }
  bool on_array_end(std::size_t size, error_code&) {
    stack_.push_array(size);
    return true;
  }
  bool on_object_begin(error_code&) {
    // Each open object gets its own list, so {"a": {"a": 1}} is accepted while {"a": 1, "a": 2} is
    // refused.
    if (refuse_duplicates_) open_keys_.emplace_back();
    return true;
  }
  bool on_object_end(std::size_t size, error_code&) {
    // Takes the last `size` pairs off the stack; where a key occurs twice, push_object() keeps the
    // later one, which is how last_wins comes about.
    stack_.push_object(size);
    if (refuse_duplicates_) open_keys_.pop_back();
    return true;
  }
  bool on_key_part(json::string_view part, std::size_t, error_code&) {
    stack_.push_chars(part);
    if (refuse_duplicates_) key_.append(part.data(), part.size());
    return true;
  }
  bool on_key(json::string_view part, std::size_t, error_code& error) {
    stack_.push_key(part);
    if (!refuse_duplicates_) return true;
    // Completes the name begun by on_key_part(). Escapes are already decoded, so two spellings of
    // one key compare equal.
    key_.append(part.data(), part.size());
    std::vector<std::string>& seen = open_keys_.back();
    for (const std::string& earlier : seen) {
      if (earlier == key_) return refuse(Refusal::duplicate_key, error);
    }
    seen.push_back(key_);
    // Without this the next key would be appended to this one.
    key_.clear();
    return true;
  }
  bool on_string_part(json::string_view part, std::size_t, error_code&) {
    stack_.push_chars(part);
    return true;
  }
  bool on_string(json::string_view part, std::size_t, error_code&) {
    stack_.push_string(part);
    return true;
  }
  bool on_number_part(json::string_view part, error_code&) {
    number_.append(part.data(), part.size());
    return true;
  }
  bool on_int64(std::int64_t number, json::string_view, error_code&) {
    // An integer arrives already converted, but text gathered by on_number_part() must still go,
    // or it would become the start of the next number.
    number_.clear();
    stack_.push_int64(number);
    return true;
  }
  bool on_uint64(std::uint64_t number, json::string_view, error_code&) {
    number_.clear();
    stack_.push_uint64(number);
    return true;
  }
  bool on_double(double parsed, json::string_view last_part, error_code& error) {
    const std::optional<double> number = json_number_double(number_, last_part, parsed);
    if (!number) return refuse(Refusal::number_out_of_range, error);
    stack_.push_double(*number);
    return true;
  }
  bool on_bool(bool flag, error_code&) {
    stack_.push_bool(flag);
    return true;
  }
  bool on_null(error_code&) {
    stack_.push_null();
    return true;
  }
  bool on_comment_part(json::string_view, error_code&) { return true; }
  bool on_comment(json::string_view, error_code&) { return true; }

 private:
  bool refuse(Refusal refusal, error_code& error) {
    refusal_ = refusal;
    // The parser expects an error to be set whenever a handler returns false.
    error = json::error::syntax;
    return false;
  }

  json::value_stack stack_;
  bool refuse_duplicates_;
  // The keys of each open object, kept only when duplicates are refused;
  // objects in the texts that refuse them are small.
  std::vector<std::vector<std::string>> open_keys_;
  std::string key_;
  std::string number_;  // a number's text handed over in parts
  Refusal refusal_ = Refusal::none;
};

}  // namespace

std::optional<double> json_number_double(std::string_view number_text) {
  const std::optional<double> number = read_decimal_text(number_text);
  // An infinite result means the number lies beyond a double's range, as 1e400 does.
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

std::optional<double> json_number_double(std::string& parts, std::string_view last_part, double parsed) {
  // A text read in one piece hands the whole number over with its end.
  if (parts.empty()) return number_of_text(last_part, parsed);
  parts.append(last_part.data(), last_part.size());
  // Must run before the clear below, because number_of_text() reads a view of `parts`.
  const std::optional<double> number = number_of_text(parts, parsed);
  parts.clear();
  return number;
}

std::string too_deep_text(std::size_t limit) { return "JSON nests deeper than " + std::to_string(limit) + " levels"; }

Result<json::value> parse_json(std::string_view text, const JsonReadOptions& options) {
  json::parse_options parse_options;
  parse_options.max_depth = options.nesting_limit;
  json::basic_parser<ValueBuilder> parser(parse_options, options.storage, options.duplicate_keys);
  boost::system::error_code error;
  // The false says that no more text follows, so a value cut off in the middle is an error, not a
  // pause.
  const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
  // write_some() stops after one value; for "[] []" the second pair of brackets is left over and
  // makes the text invalid.
  if (!error && used < text.size()) error = json::error::extra_data;
  if (!error) return parser.handler().release();
  // Asked before the error code, which after a refusal would only say that the syntax is wrong.
  switch (parser.handler().refusal()) {
    case Refusal::number_out_of_range: return fail("number out of range");
    case Refusal::duplicate_key: return fail("duplicate field `" + parser.handler().duplicate() + "`");
    case Refusal::none: break;
  }
  if (error == json::error::too_deep) return fail(too_deep_text(options.nesting_limit));
  return fail(error.message());
}

Status parse_json_elements(std::span<const std::string_view> texts, json::array& into, const JsonReadOptions& options) {
  json::parse_options parse_options;
  parse_options.max_depth = options.nesting_limit;
  json::basic_parser<ValueBuilder> parser(parse_options, into.storage(), options.duplicate_keys);
  into.reserve(into.size() + texts.size());
  for (std::string_view text : texts) {
    // This resets the parser's own state only; the handler's stack and key lists need the reset on
    // the next line.
    parser.reset();
    parser.handler().reset(into.storage());
    boost::system::error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size()) error = json::error::extra_data;
    // Parses the failed text a second time just for its message. This relies on parse_json()
    // refusing whatever this loop refuses, so the checks in both must stay the same.
    if (error) return fail(parse_json(text, options).error());  // the text parse_json() gives
    // Built in the storage of `into`, the value is moved in rather than copied.
    into.push_back(parser.handler().release());
  }
  return {};
}

bool nests_deeper_than(const json::value& value, std::size_t limit) {
  if (!value.is_array() && !value.is_object()) return false;
  // Tested before any `limit - 1`, so the unsigned limit cannot wrap. With limit 1, [5] passes,
  // while the inner array of [[5]] arrives here with 0 and gives true.
  if (limit == 0) return true;
  if (const json::array* array = value.if_array()) {
    for (const json::value& element : *array) {
      if (nests_deeper_than(element, limit - 1)) return true;
    }
    return false;
  }
  for (const auto& member : value.get_object()) {
    if (nests_deeper_than(member.value(), limit - 1)) return true;
  }
  return false;
}

Status check_argument_nesting(const json::object& arguments) {
  for (const auto& member : arguments) {
    // The arguments object uses up one level itself, leaving 23 of the 24 for each member's value.
    if (nests_deeper_than(member.value(), kArgumentNestingLimit - 1)) {
      return fail("the arguments nest deeper than " + std::to_string(kArgumentNestingLimit) + " levels");
    }
  }
  return {};
}

}  // namespace oak
