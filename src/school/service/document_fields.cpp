/*
 * Reads single fields out of stored JSON documents without ever failing: a missing key or a value
 * of the wrong type gives 0 for money and none for the rest. Texts are returned as copies, so they
 * outlive the document they came from.
 */
#include "school/service/document_fields.hpp"

#include <cstdint>

#include "platform/text.hpp"
#include "core/ids.hpp"

namespace oak {

double money_field(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_number()) return 0;
  // Integers beyond 2^53 may be rounded here, as a double cannot hold them all exactly.
  return value->to_number<double>();
}

std::optional<std::int64_t> integer_field(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr) return std::nullopt;
  if (value->is_int64()) return value->get_int64();
  // The reader keeps integers above the signed range as unsigned ones.
  if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
    // The check above keeps this cast from turning negative: 9223372036854775807 passes, one more
    // gives none.
    return static_cast<std::int64_t>(value->get_uint64());
  }
  return std::nullopt;
}

std::optional<std::string> text_field(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

std::optional<std::string> non_blank_text(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  std::string_view text = value->get_string();
  // Text that is not valid UTF-8 is treated as absent, before the trimming has to read its
  // characters.
  if (!is_valid_utf8(text)) return std::nullopt;
  std::string_view trimmed = trim_unicode_whitespace(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> id_field(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr) return std::nullopt;
  return parse_object_id(*value);
}

std::optional<std::string> student_display_name(const json::object& student) {
  // With only the first name "Ada" this makes "Ada " and the trim gives "Ada"; with neither name
  // it makes a lone blank, which trims to nothing and gives none.
  std::string name = text_field(student, "firstName").value_or("") + " " + text_field(student, "lastName").value_or("");
  // Unlike non_blank_text, a name with invalid UTF-8 is kept, untrimmed, rather than lost.
  std::string trimmed = is_valid_utf8(name) ? std::string(trim_unicode_whitespace(name)) : name;
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

}  // namespace oak
