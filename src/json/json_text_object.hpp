// A JSON object whose members are values or arrays of stored text
// (JsonTextArray), for an answer that holds a few small values beside lists
// of stored documents passed on unchanged: the lists are never parsed into
// values. The members are written in the order given.
// Not thread-safe to change; a finished one may be read from any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "json/json.hpp"
#include "json/json_text_array.hpp"

namespace oak {

struct JsonTextObject {
  struct Member {
    std::string name;
    std::variant<json::value, JsonTextArray> value;
  };
  std::vector<Member> members;

  void emplace(std::string name, json::value value) { members.push_back({std::move(name), std::move(value)}); }
  void emplace(std::string name, JsonTextArray value) { members.push_back({std::move(name), std::move(value)}); }

  // The object's compact text handed to `write` piece by piece, in order;
  // stops at the first piece refused (false) and gives whether all were taken.
  template <class Write>
  bool write_pieces(Write&& write) const;
  // The whole text appended to `out`.
  void append_to(std::string& out) const;
};

std::string json_text_object_key(std::string_view name);  // "name": with the name escaped
std::string json_text_object_value(const json::value& value);

template <class Write>
bool JsonTextObject::write_pieces(Write&& write) const {
  if (!write(std::string_view("{"))) return false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::string key = (i > 0 ? "," : "") + json_text_object_key(members[i].name);
    if (!write(std::string_view(key))) return false;
    const bool written = std::visit(
        [&](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JsonTextArray>) {
            return write_text_array_pieces(value, write);
          } else {
            return write(std::string_view(json_text_object_value(value)));
          }
        },
        members[i].value);
    if (!written) return false;
  }
  return write(std::string_view("}"));
}

}  // namespace oak
