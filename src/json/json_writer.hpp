// Writes JSON values as text, compact or pretty-printed (two-space indent,
// `"key": value`), the form every collection file and every answer takes.
// Fractional numbers print as the shortest text that reads back to the same
// double, keeping ".0" on whole values (80.0 -> "80.0"). Thread-safe: pure
// functions of their input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

enum class JsonLayout { compact, pretty };

// Appends the text of `value` to `out`.
void write_json(std::string& out, const json::value& value, JsonLayout layout);

std::string to_compact_json(const json::value& value);
std::string to_pretty_json(const json::value& value);

// Appends the compact text of the array `documents` to `piece`, handing
// `piece` to `sink` whenever it holds `piece_size` bytes or more (after a
// whole document); the sink takes what it uses by erasing it from the front,
// and what remains at the end stays in `piece`. A large collection is so
// never held as one text. Fails with too_deep_text() when a value nests
// deeper than `nesting_limit` levels (the array is level 1), or with the
// sink's failure.
using JsonPieceSink = std::function<Status(std::string& piece)>;
Status write_compact_array_in_pieces(const json::array& documents, std::size_t nesting_limit, std::size_t piece_size,
                                     std::string& piece, const JsonPieceSink& sink);

// Appends the compact text of `element` as one element of a top-level array
// (no comma), as write_compact_array_in_pieces writes it. Fails with
// too_deep_text() when it nests deeper than `nesting_limit` levels (the array
// is level 1); `out` then holds a partial text.
Status append_compact_array_element(std::string& out, const json::value& element, std::size_t nesting_limit);

// Appends a double in the system's number form. Non-finite values have no JSON
// form and are written as null.
void append_json_double(std::string& out, double number);

// Appends `text` as a JSON string literal with the standard escapes; characters
// outside ASCII stay as their UTF-8 bytes.
void append_json_string(std::string& out, std::string_view text);

}  // namespace oak
