/*
 * Turns JSON values into text by appending to a string the caller owns. A Writer walks the value
 * recursively, passing the depth down, and leaves strings and doubles to the free functions below.
 * Whole-value writes run without a nesting limit. The piecewise array and single-element writes
 * set one and must look at the writer's flag afterwards, as the walk itself goes on past a
 * container that lies too deep.
 */
#include "json/json_writer.hpp"

#include <charconv>
#include <cmath>

#include "json/json_reader.hpp"

namespace oak {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Bytes that need an escape: the quote, the backslash and the control characters.
constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

template <class Integer>
void append_integer(std::string& out, Integer number) {
  // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters, so the
  // conversion cannot run out of room and `ec` goes unread.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, end);
}

// Writes values into `out`. With a nesting limit, a container that would lie
// deeper is left out and flagged: the store refuses to write a file it could
// not read back.
class Writer {
 public:
  Writer(std::string& out, JsonLayout layout, std::size_t nesting_limit)
      : out_(out), layout_(layout), nesting_limit_(nesting_limit) {}

  bool too_deep() const { return too_deep_; }

  void value(const json::value& value, std::size_t depth) {
    switch (value.kind()) {
      case json::kind::null: out_ += "null"; break;
      case json::kind::bool_: out_ += value.get_bool() ? "true" : "false"; break;
      case json::kind::int64: append_integer(out_, value.get_int64()); break;
      case json::kind::uint64: append_integer(out_, value.get_uint64()); break;
      case json::kind::double_: append_json_double(out_, value.get_double()); break;
      case json::kind::string: append_json_string(out_, value.get_string()); break;
      case json::kind::array:
        if (enter(depth)) array(value.get_array(), depth);
        break;
      case json::kind::object:
        if (enter(depth)) object(value.get_object(), depth);
        break;
    }
  }

  // One element of an array at `depth`; the comma goes before all but the first.
  void element(const json::value& element, std::size_t index, std::size_t depth) {
    if (index > 0) out_ += ',';
    if (layout_ == JsonLayout::pretty) {
      out_ += '\n';
      indent(depth + 1);
    }
    value(element, depth + 1);
  }

  void close_array(std::size_t depth) {
    if (layout_ == JsonLayout::pretty) {
      out_ += '\n';
      indent(depth);
    }
    out_ += ']';
  }

 private:
  // Depth counts from 0: a limit of 2 admits containers at depths 0 and 1 and writes null for one
  // at depth 2, even an empty one. The flag is never cleared, so one look after the whole value is
  // enough.
  bool enter(std::size_t depth) {
    if (depth < nesting_limit_) return true;
    too_deep_ = true;
    out_ += "null";
    return false;
  }

  void indent(std::size_t depth) { out_.append(depth * 2, ' '); }

  void array(const json::array& array, std::size_t depth) {
    if (array.empty()) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    for (std::size_t i = 0; i < array.size(); ++i) element(array[i], i, depth);
    close_array(depth);
  }

  void object(const json::object& object, std::size_t depth) {
    if (object.empty()) {
      out_ += "{}";
      return;
    }
    out_ += '{';
    bool first = true;
    for (const auto& member : object) {
      if (!first) out_ += ',';
      first = false;
      if (layout_ == JsonLayout::pretty) {
        out_ += '\n';
        indent(depth + 1);
      }
      append_json_string(out_, member.key());
      out_ += layout_ == JsonLayout::pretty ? ": " : ":";
      value(member.value(), depth + 1);
    }
    if (layout_ == JsonLayout::pretty) {
      out_ += '\n';
      indent(depth);
    }
    out_ += '}';
  }

  std::string& out_;
  JsonLayout layout_;
  std::size_t nesting_limit_;
  bool too_deep_ = false;
};

// The largest size_t, a depth the recursion cannot reach, so enter() has nothing to refuse.
constexpr std::size_t kNoNestingLimit = static_cast<std::size_t>(-1);

}  // namespace

void append_json_double(std::string& out, double number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  // Ordinary magnitudes print in positional form; only very large or very small
  // ones fall back to the exponent form, which is still the shortest round trip.
  const double magnitude = std::fabs(number);
  // Zero is named apart because it lies below 1e-6 and would otherwise get an exponent. 1e21
  // itself is outside the range and prints as 1e+21.
  const bool positional = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
  char buffer[512];
  auto [end, ec] = positional ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out += text;
  // The fixed form of 80.0 is 80; the added .0 keeps it a double, not an integer, when read back.
  if (positional && text.find('.') == std::string_view::npos) out += ".0";
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  size_t run_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, as a UTF-8 byte of 0x80 or more would be negative in a signed char and pass for a
    // control character.
    const auto c = static_cast<unsigned char>(text[i]);
    if (!needs_escape(c)) continue;
    // Plain bytes go out in runs. For a"b the quote at index 1 flushes the a and moves run_start
    // to 2; the append after the loop adds the b.
    out.append(text.data() + run_start, i - run_start);
    run_start = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
    }
  }
  out.append(text.data() + run_start, text.size() - run_start);
  out += '"';
}

void write_json(std::string& out, const json::value& value, JsonLayout layout) {
  Writer(out, layout, kNoNestingLimit).value(value, 0);
}

Status write_compact_array_in_pieces(const json::array& documents, std::size_t nesting_limit, std::size_t piece_size,
                                     std::string& piece, const JsonPieceSink& sink) {
  // A piece passes the threshold by the rest of its last document, hence a quarter more room: 1000
  // reserves 1250.
  piece.reserve(piece_size + piece_size / 4);
  Writer writer(piece, JsonLayout::compact, nesting_limit);
  piece += '[';
  for (std::size_t i = 0; i < documents.size(); ++i) {
    writer.element(documents[i], i, 0);
    // Checked before the sink is called, so an element with null in place of a container is not
    // handed on; pieces of earlier elements may already be gone.
    if (writer.too_deep()) return fail(too_deep_text(nesting_limit));
    if (piece.size() >= piece_size) OAK_TRY(sink(piece));
  }
  piece += ']';
  return {};
}

Status append_compact_array_element(std::string& out, const json::value& element, std::size_t nesting_limit) {
  Writer writer(out, JsonLayout::compact, nesting_limit);
  // Depth 1 stands for the surrounding array, which is not written here. With a limit of 1, an
  // element that is itself a container fails.
  writer.value(element, 1);
  if (writer.too_deep()) return fail(too_deep_text(nesting_limit));
  return {};
}

std::string to_compact_json(const json::value& value) {
  std::string out;
  write_json(out, value, JsonLayout::compact);
  return out;
}

std::string to_pretty_json(const json::value& value) {
  std::string out;
  write_json(out, value, JsonLayout::pretty);
  return out;
}

}  // namespace oak
