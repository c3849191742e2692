/*
 * Small helpers for reading optional fields out of a JSON payload and for filling a document from
 * one. A missing key and a value of the wrong type get the same answer, so callers need not tell
 * them apart.
 */
#include "store_util/record_fields.hpp"

#include "platform/text.hpp"

namespace oak {

// " A1 " gives "A1", while a text of blanks alone, or one that is not valid UTF-8, gives nothing.
std::optional<std::string> trimmed_text(const json::object& payload, std::string_view key) {
  const json::value* value = payload.if_contains(key);
  if (value == nullptr || !value->is_string() || !is_valid_utf8(value->get_string())) return std::nullopt;
  std::string_view text = trim_unicode_whitespace(value->get_string());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// Unlike trimmed_text, this keeps surrounding blanks and does not check UTF-8, so "  " comes back
// unchanged.
std::optional<std::string> non_empty_text(const json::object& payload, std::string_view key) {
  const json::value* value = payload.if_contains(key);
  if (value == nullptr || !value->is_string() || value->get_string().empty()) return std::nullopt;
  return std::string(value->get_string());
}

bool is_text_among(const json::value* value, std::span<const std::string_view> allowed) {
  if (value == nullptr || !value->is_string()) return false;
  for (std::string_view text : allowed) {
    if (value->get_string() == text) return true;
  }
  return false;
}

void copy_given(json::object& document, const json::object& payload, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    const json::value* value = payload.if_contains(key);
    // A null counts as not given and leaves the document's own value in place; an empty text, 0 or
    // false is copied.
    if (value != nullptr && !value->is_null()) document[key] = *value;
  }
}

// Both members become null even where the document already held a time.
void reserve_time_stamps(json::object& document) {
  document["createdAt"] = nullptr;
  document["updatedAt"] = nullptr;
}

}  // namespace oak
