/*
 * Parses text with the general reader, set to refuse an object's repeated keys.
 */
#include "json/strict_json.hpp"

#include "json/json_reader.hpp"

namespace oak {

Result<json::value> parse_json_without_duplicate_keys(std::string_view text) {
  return parse_json(text, {.duplicate_keys = DuplicateKeys::refused});
}

}  // namespace oak
