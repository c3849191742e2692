/*
 * Names a JSON value by its kind and puts that name into the two error sentences. Scalars are
 * shown with their content, a string in full, while arrays and objects give only their kind, so a
 * large container does not swell the message.
 */
#include "json/json_mismatch.hpp"

#include "json/json_writer.hpp"

namespace oak {

std::string describe_json_value(const json::value& value) {
  switch (value.kind()) {
    case json::kind::null: return "null";
    case json::kind::bool_: return value.get_bool() ? "boolean `true`" : "boolean `false`";
    case json::kind::int64: return "integer `" + std::to_string(value.get_int64()) + "`";
    case json::kind::uint64: return "integer `" + std::to_string(value.get_uint64()) + "`";
    case json::kind::double_: {
      // Doubles and strings go through the writer's append functions, so a message shows them as
      // the writer puts them into JSON.
      std::string text;
      append_json_double(text, value.get_double());
      return "floating point `" + text + "`";
    }
    case json::kind::string: {
      std::string text = "string ";
      append_json_string(text, value.get_string());
      return text;
    }
    case json::kind::array: return "sequence";
    case json::kind::object: return "map";
  }
  return "value";
}

std::string invalid_type_text(const json::value& found, std::string_view expected) {
  return "invalid type: " + describe_json_value(found) + ", expected " + std::string(expected);
}

std::string invalid_value_text(const json::value& found, std::string_view expected) {
  return "invalid value: " + describe_json_value(found) + ", expected " + std::string(expected);
}

}  // namespace oak
