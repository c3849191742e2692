// How the school area reads the fields of stored documents: money leniently
// as a double, texts only when they are JSON strings, ids in text or "$oid"
// form. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// A JSON number of any kind as a double; 0 for anything else.
double money_field(const json::object& document, std::string_view key);
// A JSON number written without fraction or exponent that fits a signed
// 64-bit value; none for anything else (2.5, 3.0, 1e2, "3", null, missing).
std::optional<std::int64_t> integer_field(const json::object& document, std::string_view key);
std::optional<std::string> text_field(const json::object& document, std::string_view key);
// The text of `key` trimmed of white space, when it is a string that is not blank.
std::optional<std::string> non_blank_text(const json::object& document, std::string_view key);
std::optional<std::string> id_field(const json::object& document, std::string_view key);
// First and last name joined by one blank and trimmed; none when empty.
std::optional<std::string> student_display_name(const json::object& student);

}  // namespace oak
