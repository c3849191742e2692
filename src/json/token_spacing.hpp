// White space between the tokens of a JSON text, which the text's values do
// not depend on. Thread-safe: pure functions of their input.
#pragma once

#include <cstddef>
#include <string_view>

namespace oak {

// JSON's white space (between tokens; none of Unicode's others).
inline bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether `text` holds white space outside its strings.
bool has_spacing_between_tokens(std::string_view text);

// Drops, in place, each run of white space outside strings that touches a
// bracket, a brace, a comma or a colon (the only places JSON's own layouts
// put it), and gives the text's new size. A run between two other tokens
// (`1 2`) stays, so a text that was not JSON does not become JSON.
std::size_t drop_spacing_between_tokens(char* text, std::size_t size);

}  // namespace oak
