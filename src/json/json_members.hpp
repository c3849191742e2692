// The one way a member of a stored document or of a page's payload is read,
// so a field counts the same in every area. One rule per kind of value:
//   text     a JSON string, as stored (no trimming, any bytes);
//   number   a JSON number of any kind (signed, unsigned, fractional) as a double;
//   money    the number rule, with 0 for anything else (missing, null, text);
//   integer  a JSON number written without fraction or exponent that fits a
//            signed 64-bit value (not 2.5, 3.0, 1e2, "3");
//   id       a text, or an object whose member "$oid" is a text;
//   flag     the JSON literal true (anything else is false).
// A numeric text ("12.5") is never a number here: the few figures that also
// take one say so where they read it.
//
// Each reader takes an object, or any value (a value that is not an object
// holds no members). Texts are views into the document: they live as long as
// it does. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The member, or null when it is absent or `document` is not an object.
const json::value* member_of(const json::value& document, std::string_view key);

std::optional<std::string_view> text_member(const json::object& document, std::string_view key);
std::optional<std::string_view> text_member(const json::value& document, std::string_view key);
// A copy of the text, or `fallback` when the member is not a text.
std::string text_member_or(const json::object& document, std::string_view key, std::string_view fallback = {});
std::string text_member_or(const json::value& document, std::string_view key, std::string_view fallback = {});

// The text trimmed of Unicode white space, when it is valid UTF-8 and not blank.
std::optional<std::string_view> non_blank_text_member(const json::object& document, std::string_view key);
// The text when it holds at least one character, as stored.
std::optional<std::string_view> non_empty_text_member(const json::object& document, std::string_view key);

// The member when it is given: present with a value other than null.
const json::value* given_member(const json::object& document, std::string_view key);
// A copy of the member as stored, or null when it is absent.
json::value member_or_null(const json::object& document, std::string_view key);

std::optional<double> number_member(const json::object& document, std::string_view key);
std::optional<double> number_member(const json::value& document, std::string_view key);
// A JSON number as a double; none for anything else.
std::optional<double> number_value(const json::value* value);

double money_member(const json::object& document, std::string_view key);
double money_member(const json::value& document, std::string_view key);

// True only when the member is the JSON literal true.
bool flag_member(const json::object& document, std::string_view key);

std::optional<std::int64_t> integer_member(const json::object& document, std::string_view key);

// The id a value holds: a text, or {"$oid": text}; id_view as a view of it.
std::optional<std::string> id_value(const json::value& value);
std::optional<std::string_view> id_view(const json::value& value);
std::optional<std::string> id_member(const json::object& document, std::string_view key);
std::optional<std::string> id_member(const json::value& document, std::string_view key);

}  // namespace oak
