#include "json/json_writer.hpp"

#include <charconv>
#include <cmath>

namespace oak {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Bytes that need an escape: the quote, the backslash and the control characters.
constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void append_indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

void write_value(std::string& out, const json::value& value, JsonLayout layout, int depth);

void write_array(std::string& out, const json::array& array, JsonLayout layout, int depth) {
  if (array.empty()) {
    out += "[]";
    return;
  }
  out += '[';
  bool first = true;
  for (const auto& element : array) {
    if (!first) out += ',';
    first = false;
    if (layout == JsonLayout::pretty) {
      out += '\n';
      append_indent(out, depth + 1);
    }
    write_value(out, element, layout, depth + 1);
  }
  if (layout == JsonLayout::pretty) {
    out += '\n';
    append_indent(out, depth);
  }
  out += ']';
}

void write_object(std::string& out, const json::object& object, JsonLayout layout, int depth) {
  if (object.empty()) {
    out += "{}";
    return;
  }
  out += '{';
  bool first = true;
  for (const auto& member : object) {
    if (!first) out += ',';
    first = false;
    if (layout == JsonLayout::pretty) {
      out += '\n';
      append_indent(out, depth + 1);
    }
    append_json_string(out, member.key());
    out += layout == JsonLayout::pretty ? ": " : ":";
    write_value(out, member.value(), layout, depth + 1);
  }
  if (layout == JsonLayout::pretty) {
    out += '\n';
    append_indent(out, depth);
  }
  out += '}';
}

template <class Integer>
void append_integer(std::string& out, Integer number) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, end);
}

void write_value(std::string& out, const json::value& value, JsonLayout layout, int depth) {
  switch (value.kind()) {
    case json::kind::null: out += "null"; break;
    case json::kind::bool_: out += value.get_bool() ? "true" : "false"; break;
    case json::kind::int64: append_integer(out, value.get_int64()); break;
    case json::kind::uint64: append_integer(out, value.get_uint64()); break;
    case json::kind::double_: append_json_double(out, value.get_double()); break;
    case json::kind::string: append_json_string(out, value.get_string()); break;
    case json::kind::array: write_array(out, value.get_array(), layout, depth); break;
    case json::kind::object: write_object(out, value.get_object(), layout, depth); break;
  }
}

}  // namespace

void append_json_double(std::string& out, double number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  // Ordinary magnitudes print in positional form; only very large or very small
  // ones fall back to the exponent form, which is still the shortest round trip.
  const double magnitude = std::fabs(number);
  const bool positional = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
  char buffer[512];
  auto [end, ec] = positional ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out += text;
  if (positional && text.find('.') == std::string_view::npos) out += ".0";
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  size_t run_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!needs_escape(c)) continue;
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

void write_json(std::string& out, const json::value& value, JsonLayout layout) { write_value(out, value, layout, 0); }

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
