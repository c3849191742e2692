/*
 * Looks up single members of Boost.JSON values and checks their kind before reading them. Readers
 * that take any value first test for an object, so an absent member and a document that is not an
 * object both end as an empty result or the default, not an exception. The readers with a
 * fallback, a trimming rule or a copy are built on the plain ones, so a change to text_member(),
 * number_value() or id_view() reaches them too.
 */
#include "json/json_members.hpp"

#include "platform/text.hpp"

namespace oak {

const json::value* member_of(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  return object != nullptr ? object->if_contains(key) : nullptr;
}

std::optional<std::string_view> text_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string_view(value->get_string());
}

std::optional<std::string_view> text_member(const json::value& document, std::string_view key) {
  const json::object* object = document.if_object();
  return object != nullptr ? text_member(*object, key) : std::nullopt;
}

std::string text_member_or(const json::object& document, std::string_view key, std::string_view fallback) {
  return std::string(text_member(document, key).value_or(fallback));
}

std::string text_member_or(const json::value& document, std::string_view key, std::string_view fallback) {
  return std::string(text_member(document, key).value_or(fallback));
}

std::optional<std::string_view> non_blank_text_member(const json::object& document, std::string_view key) {
  std::optional<std::string_view> text = text_member(document, key);
  // Validity is checked before trimming, so trim_unicode_whitespace() only gets well-formed UTF-8;
  // a text with broken bytes counts as absent.
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  std::string_view trimmed = trim_unicode_whitespace(*text);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

std::optional<std::string_view> non_empty_text_member(const json::object& document, std::string_view key) {
  std::optional<std::string_view> text = text_member(document, key);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// Gives a null pointer both for {"k": null} and for {}, which if_contains() alone would tell
// apart.
const json::value* given_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  return value != nullptr && !value->is_null() ? value : nullptr;
}

json::value member_or_null(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  return value != nullptr ? *value : json::value(nullptr);
}

std::optional<double> number_value(const json::value* value) {
  // The kind is tested first because to_number() throws on a value that is not a number. Integers
  // are converted too, so one beyond 2^53 may be rounded to a neighbouring double.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->to_number<double>();
}

std::optional<double> number_member(const json::object& document, std::string_view key) {
  return number_value(document.if_contains(key));
}

std::optional<double> number_member(const json::value& document, std::string_view key) {
  return number_value(member_of(document, key));
}

double money_member(const json::object& document, std::string_view key) {
  // A stored 0 and an unusable member look alike in this result; number_member() keeps them apart.
  return number_member(document, key).value_or(0.0);
}

double money_member(const json::value& document, std::string_view key) {
  return number_member(document, key).value_or(0.0);
}

bool flag_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  return value != nullptr && value->is_bool() && value->get_bool();
}

std::optional<std::int64_t> integer_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  if (value == nullptr) return std::nullopt;
  if (value->is_int64()) return value->get_int64();
  // The reader keeps integers above the signed range as unsigned ones.
  if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
    return static_cast<std::int64_t>(value->get_uint64());
  }
  // Reached by every double, 3.0 included, by values that are not numbers, and by
  // 9223372036854775808, one above INT64_MAX.
  return std::nullopt;
}

std::optional<std::string_view> id_view(const json::value& value) {
  // The view points into `value`, which must outlive it; id_value() makes the copy for callers
  // that keep the id.
  if (value.is_string()) return std::string_view(value.get_string());
  if (const json::object* object = value.if_object()) {
    // Other members beside "$oid" are ignored, and an "$oid" that is not a string yields no id.
    const json::value* oid = object->if_contains("$oid");
    if (oid != nullptr && oid->is_string()) return std::string_view(oid->get_string());
  }
  return std::nullopt;
}

std::optional<std::string> id_value(const json::value& value) {
  if (auto id = id_view(value)) return std::string(*id);
  return std::nullopt;
}

std::optional<std::string> id_member(const json::object& document, std::string_view key) {
  const json::value* value = document.if_contains(key);
  return value != nullptr ? id_value(*value) : std::nullopt;
}

std::optional<std::string> id_member(const json::value& document, std::string_view key) {
  const json::value* value = member_of(document, key);
  return value != nullptr ? id_value(*value) : std::nullopt;
}

}  // namespace oak
