/*
 * Finds or removes white space outside strings in one forward pass. Both functions track whether
 * they are inside a string, where blanks belong to the value.
 */
#include "json/token_spacing.hpp"

namespace oak {
namespace {

bool is_structural(char c) { return c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == ':'; }

}  // namespace

bool has_spacing_between_tokens(std::string_view text) {
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (is_json_space(c)) {
      return true;
    }
  }
  return false;
}

std::size_t drop_spacing_between_tokens(char* text, std::size_t size) {
  std::size_t out = 0;  // never past the byte read
  bool in_string = false;
  for (std::size_t i = 0; i < size;) {
    const char c = text[i];
    if (in_string) {
      text[out++] = text[i++];
      if (c == '\\' && i < size) {
        text[out++] = text[i++];
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (!is_json_space(c)) {
      in_string = c == '"';
      text[out++] = text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < size && is_json_space(text[end])) ++end;
    // In `[1, 2]` the blank follows a comma already written, so it goes. Runs at either end of the
    // text go too; any other run is copied unchanged.
    const bool dropped = out == 0 || end == size || is_structural(text[out - 1]) || is_structural(text[end]);
    if (!dropped) {
      while (i < end) text[out++] = text[i++];
    }
    i = end;
  }
  return out;
}

}  // namespace oak
