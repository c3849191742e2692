// Writes JSON values as text, compact or pretty-printed (two-space indent,
// `"key": value`), the form every collection file and every answer takes.
// Fractional numbers print as the shortest text that reads back to the same
// double, keeping ".0" on whole values (80.0 -> "80.0"). Thread-safe: pure
// functions of their input.
#pragma once

#include <string>

#include "json/json.hpp"

namespace oak {

enum class JsonLayout { compact, pretty };

// Appends the text of `value` to `out`.
void write_json(std::string& out, const json::value& value, JsonLayout layout);

std::string to_compact_json(const json::value& value);
std::string to_pretty_json(const json::value& value);

// Appends a double in the system's number form. Non-finite values have no JSON
// form and are written as null.
void append_json_double(std::string& out, double number);

// Appends `text` as a JSON string literal with the standard escapes; characters
// outside ASCII stay as their UTF-8 bytes.
void append_json_string(std::string& out, std::string_view text);

}  // namespace oak
