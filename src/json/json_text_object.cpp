/*
 * Turns names and values into the text pieces that write_pieces() emits; a key carries its colon,
 * so the value can follow directly.
 */
#include "json/json_text_object.hpp"

#include "json/json_writer.hpp"

namespace oak {

std::string json_text_object_key(std::string_view name) {
  std::string key;
  append_json_string(key, name);
  key += ':';
  return key;
}

std::string json_text_object_value(const json::value& value) { return to_compact_json(value); }

void JsonTextObject::append_to(std::string& out) const {
  write_pieces([&](std::string_view piece) {
    out.append(piece);
    return true;
  });
}

}  // namespace oak
