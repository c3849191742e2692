// A signed-in school owner calling the payroll and leave commands by name,
// with helpers for exact answers and a member with chosen modules.
#pragma once

#include "support/school_owner_fixture.hpp"

namespace oak::testing {

class PayrollTest : public SchoolOwnerTest {
 protected:
  std::string create(std::string_view command, std::string_view document) {
    return text_of(data(command, R"({"data":)" + std::string(document) + "}"), "_id");
  }
  static std::vector<std::string> ids(const json::value& list) {
    std::vector<std::string> out;
    for (const auto& document : list.as_array()) out.push_back(text_of(document, "_id"));
    return out;
  }
  static std::vector<std::string> keys_of(const json::value& value) {
    std::vector<std::string> keys;
    for (const auto& member : value.as_object()) keys.emplace_back(member.key());
    return keys;
  }

  // Signs in a member of the school granted exactly `modules_json`.
  void sign_in_member_with(const std::string& modules_json) {
    sign_in_as_member();
    const std::string member_id = text_of(collection("join_requests")[0], "userId");
    sign_in("head@oak.example", "pw-owner");
    EXPECT_EQ(call("users_update_allowed_modules_cmd",
                   R"({"input":{"userId":")" + member_id + R"(","allowedModules":)" + modules_json + "}}")
                  .text,
              R"({"success":true,"data":null})");
    sign_in("clerk@oak.example", "pw-member");
  }
};

}  // namespace oak::testing
