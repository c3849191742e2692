// Reading envelope answers in command tests: the data of a success, the error
// of a refusal, the ids and key orders of what came back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "school/school_fixture.hpp"  // keys_of
#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class EnvelopeTest : public SchoolOwnerTest {
 protected:
  json::value data(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == true) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("data") ? reply.at("data") : json::value();
  }
  std::string error(std::string_view command, std::string_view args = "{}") {
    json::value reply = answer(command, args);
    EXPECT_TRUE(reply.is_object() && reply.at("success") == false) << command << ": " << to_compact_json(reply);
    return reply.is_object() && reply.as_object().contains("error") ? std::string(reply.at("error").as_string()) : "";
  }
};

// The text `field` of each listed object, "?" where it has none.
inline std::vector<std::string> texts_of(const json::value& list, std::string_view field = "_id") {
  std::vector<std::string> out;
  for (const auto& item : list.as_array()) {
    const json::value* value = item.is_object() ? item.as_object().if_contains(field) : nullptr;
    out.emplace_back(value && value->is_string() ? std::string(value->as_string()) : "?");
  }
  return out;
}

}  // namespace oak::testing
